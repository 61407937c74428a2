// Filter instances through the module file: create, copy, destroy, flags,
// description, and the holds they take on the shared grain tables.
#include <gtest/gtest.h>

#include <string>

#include "grain/tables/grain_tables.h"
#include "grain/tables/named_block.h"
#include "host/image_filter.h"
#include "plughost/host/host.h"
#include "plughost/loading/module_file.h"
#include "tests/grain/tables/shared_directory_probe.h"

using grain_testing::directoryNameOf;
using grain_testing::FilledDirectory;

namespace {

// Creates, copies and destroys filter instances through the function table the grain module fills
// on activation. SetUp opens a fresh copy of the module for the test and then asks for handler
// version 2. The tests follow instance lifetime from outside, by reading the hold count in the
// header of the shared tables' block. Those counts are exact, so an instance left undestroyed
// would shift the numbers checked after it.
class FilterInstances : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(file.openFreshCopy(plughost::modulePath("grain"))) << file.error();
        ASSERT_EQ(file.activate("ImageFilterHandler", "Speckora", 2, &handler), 0);
    }

    void* create(const char** error = nullptr) {
        // Gives create a valid place for the error text even when the test does not ask for it.
        const char* ignored = nullptr;
        return handler.create(error ? error : &ignored);
    }

    // The hold count of the shared tables; -1 when they are not there.
    int tableHolds() const {
        void* tables = findNamedBlock(directoryNameOf(host).c_str(), kGrainTablesName);
        return tables ? namedBlockHeader(tables)->holds : -1;
    }

    // Members are destroyed in reverse order, so the module file goes while the host still exists.
    plughost::Host host;
    plughost::ModuleFile file;
    ImageFilterHandler handler{};
};

}  // namespace

TEST_F(FilterInstances, EachInstanceHoldsTheTablesForItsLife) {
    EXPECT_EQ(tableHolds(), -1) << "activation alone keeps nothing";
    // The non-null start value makes the null check below prove that create cleared the pointer.
    const char* error = "unset";
    void* first = create(&error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(tableHolds(), 1);
    void* second = create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(tableHolds(), 2);
    handler.destroy(first);
    EXPECT_EQ(tableHolds(), 1);
    handler.destroy(second);
    EXPECT_EQ(tableHolds(), -1) << "the last hold frees the tables";
    handler.destroy(nullptr);
}

TEST_F(FilterInstances, NewInstanceIsSpeckoraWithoutExtraBuffers) {
    void* instance = create();
    ASSERT_NE(instance, nullptr);
    EXPECT_STREQ(handler.description(instance), "Speckora");
    EXPECT_EQ(handler.flags(instance), 0u);
    EXPECT_STREQ(handler.description(nullptr), "NULL INSTANCE ERROR");
    handler.destroy(instance);
}

TEST_F(FilterInstances, CopyPairsTwoInstancesAndRefusesNull) {
    void* a = create();
    void* b = create();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(handler.copy(a, b), nullptr);
    EXPECT_STREQ(handler.copy(nullptr, b), "Bad Copy instance!");
    EXPECT_STREQ(handler.copy(a, nullptr), "Bad Copy instance!");
    handler.destroy(a);
    handler.destroy(b);
}

TEST_F(FilterInstances, TablesThatCannotBeHadRefuseTheInstanceAndHoldNothing) {
    // This first round shows that create works on this host, so the refusal below can be put down
    // to the full directory.
    void* holder = create();
    ASSERT_NE(holder, nullptr);
    handler.destroy(holder);
    {
        // The scope must end before the later create, which needs room in the directory again.
        FilledDirectory full(directoryNameOf(host));
        const char* error = nullptr;
        EXPECT_EQ(create(&error), nullptr);
        EXPECT_STREQ(error, "Cannot Precompute");
    }
    EXPECT_EQ(tableHolds(), -1);
    void* later = create();
    EXPECT_NE(later, nullptr) << "a later create succeeds again";
    handler.destroy(later);
}
