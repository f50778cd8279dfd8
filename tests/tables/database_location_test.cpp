#include "tables/database_location.h"

#include <gtest/gtest.h>

#include "foundation/memory_option_store.h"
#include "table_test_support.h"
#include "tables/table_environment.h"

namespace {

TEST(DatabaseLocation, TheFormOfALocationChoosesTheEngine) {
    CScratchDir dir;
    std::filesystem::create_directory(dir.Path("tables"));
    CMemoryOptionStore store;
    CTableEnvironment environment;
    environment.baseDirectory = dir.Dir().c_str();
    environment.aliasStore = &store;
    store.WriteText(CTableEnvironment::kAliasKey, "server", "postgresql://claims@db.example/claims");
    store.WriteText(CTableEnvironment::kAliasKey, "local", "clinic.db");

    const CDatabaseLocation server = environment.Locate("server");
    EXPECT_EQ(server.kind, CEngineKind::Postgres);
    EXPECT_TRUE(server.definedAlias);
    EXPECT_EQ(server.location, "postgresql://claims@db.example/claims");
    EXPECT_EQ(environment.Locate("postgres://h/d").kind, CEngineKind::Postgres);
    EXPECT_EQ(environment.Locate("host=/run/pg dbname=claims").kind, CEngineKind::Postgres);
    EXPECT_EQ(environment.Locate("dbname = 'my claims'").kind, CEngineKind::Postgres);
    // Not libpq's keywords: a file name with an equals sign in it.
    EXPECT_EQ(environment.Locate("a=b.db").kind, CEngineKind::Sqlite);
    EXPECT_EQ(environment.Locate("a=b.db").location, dir.Path("a=b.db"));
    EXPECT_EQ(environment.Locate("tables").kind, CEngineKind::Dbase);
    EXPECT_EQ(environment.Locate("tables").location, dir.Path("tables"));
    const CDatabaseLocation local = environment.Locate("local");
    EXPECT_EQ(local.kind, CEngineKind::Sqlite);
    EXPECT_EQ(local.location, dir.Path("clinic.db"));
    EXPECT_FALSE(environment.Locate("clinic.db").definedAlias);
    EXPECT_EQ(environment.Locate("").location, "");

    // An engine given with the alias wins over the form of its location.
    CAliasRegistry registry(&store);
    ASSERT_TRUE(registry.Define({"files", CEngineKind::Sqlite, "tables"}));
    EXPECT_EQ(environment.Locate("files").kind, CEngineKind::Sqlite);
}

TEST(DatabaseLocation, TheRegistryDefinesListsAndRemovesAliases) {
    CMemoryOptionStore store;
    CAliasRegistry registry(&store);
    ASSERT_TRUE(registry.Define({"pg", CEngineKind::Postgres, "dbname=claims"}));
    ASSERT_TRUE(registry.Define({"dbf", CEngineKind::Dbase, "/data/dbf"}));
    store.WriteText(CAliasRegistry::kAliasKey, "old", "old.db");  // from before engines were stored
    const std::vector<CAliasDefinition> aliases = registry.Aliases();
    ASSERT_EQ(aliases.size(), 3u);
    EXPECT_EQ(aliases[0].name, "dbf");
    EXPECT_EQ(aliases[0].kind, CEngineKind::Dbase);
    EXPECT_EQ(aliases[1].name, "old");
    EXPECT_EQ(aliases[1].kind, CEngineKind::Sqlite);
    EXPECT_EQ(aliases[2].location, "dbname=claims");
    ASSERT_TRUE(registry.Remove("pg"));
    CAliasDefinition found;
    bool engineGiven = true;
    EXPECT_FALSE(registry.Find("pg", found, engineGiven));
    EXPECT_EQ(registry.Aliases().size(), 2u);
    EXPECT_FALSE(CAliasRegistry(nullptr).Define({"x", CEngineKind::Sqlite, "x.db"}));
    CEngineKind kind = CEngineKind::Sqlite;
    EXPECT_TRUE(EngineKindFromName("postgresql", kind));
    EXPECT_EQ(kind, CEngineKind::Postgres);
    EXPECT_FALSE(EngineKindFromName("oracle", kind));
}

TEST(DatabaseLocation, PasswordsAreTakenOutOfWhatUsersAreShown) {
    EXPECT_EQ(WithoutPassword("postgresql://ann:s3cret@db.example:5432/claims"),
              "postgresql://ann@db.example:5432/claims");
    EXPECT_EQ(WithoutPassword("postgres://ann:p%40ss@db/claims?sslmode=require&password=s3cret&user=ann"),
              "postgres://ann@db/claims?sslmode=require&user=ann");
    EXPECT_EQ(WithoutPassword("postgresql://db/claims?password=s3cret"), "postgresql://db/claims");
    EXPECT_EQ(WithoutPassword("postgresql://[::1]:5432/claims"), "postgresql://[::1]:5432/claims");
    EXPECT_EQ(WithoutPassword("host=db password=s3cret dbname=claims"), "host=db dbname=claims");
    EXPECT_EQ(WithoutPassword("host=db password = 'it\\'s s3cret' dbname=claims"), "host=db dbname=claims");
    EXPECT_EQ(WithoutPassword("password=s3cret"), "");
    EXPECT_EQ(WithoutPassword("claims.db"), "claims.db");
}

}  // namespace
