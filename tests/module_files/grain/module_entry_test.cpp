// The grain module file as a host sees it: descriptor, both activations and
// the acquisition of the host's services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/image_filter.h"
#include "plughost/host/host.h"
#include "plughost/loading/module_file.h"
#include "tests/grain/tables/shared_directory_probe.h"
#include "tests/support/handler_slots.h"

using grain_testing::directoryExists;
using grain_testing::directoryNameFor;
using grain_testing::directoryNameOf;
using grain_testing::DirectoryView;
using grain_testing::FilledDirectory;
using testing_support::filledSlots;
using testing_support::poisonedTable;

namespace {

constexpr const char* kServer = "Speckora";

// What a host offering everything is asked for by a first activation, in order.
const std::vector<std::string> kServiceLookups = {
    "Info Messages", "Global Render Memory", "LW Light Info 2", "LW Camera Info", "LW Image List",
    "File Request",  "LW Item Info 2",       "LW Object Info",  "LW Bone Info",
};

std::vector<std::string> lookedUp(const plughost::Host& host) {
    std::vector<std::string> names;
    for (const plughost::ServiceLookup& lookup : host.services.lookups()) names.push_back(lookup.name);
    return names;
}

// kServiceLookups with `extra` looked up right after `after`.
std::vector<std::string> serviceLookupsWith(const std::string& after, const std::string& extra) {
    std::vector<std::string> names;
    for (const std::string& name : kServiceLookups) {
        names.push_back(name);
        if (name == after) names.push_back(extra);
    }
    return names;
}

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A stand-in host without the `withdrawn` services, and a fresh copy of the
// module on it: the module-wide state starts empty.
struct FreshModule {
    explicit FreshModule(const std::vector<std::string>& withdrawn = {}) {
        loaded = file.openFreshCopy(plughost::modulePath("grain"));
        EXPECT_TRUE(loaded) << file.error();
        for (const std::string& name : withdrawn) host.services.withdraw(name);
    }

    int activateHandler(int version, ImageFilterHandler& table) const {
        return file.activate("ImageFilterHandler", kServer, version, &table);
    }
    int activateHandler() const {
        ImageFilterHandler table{};
        return activateHandler(2, table);
    }
    int activateInterface(void* instance) const { return file.activate("ImageFilterInterface", kServer, 2, instance); }

    plughost::Host host;
    plughost::ModuleFile file;
    bool loaded = false;
};

class GrainModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module.loaded); }

    FreshModule module;
    plughost::Host& host = module.host;
};

}  // namespace

TEST_F(GrainModuleTest, DescriptorListsHandlerThenInterface) {
    const ServerRecord* rows = module.file.descriptor()->servers;
    EXPECT_STREQ(rows[0].className, "ImageFilterHandler");
    EXPECT_STREQ(rows[0].serverName, kServer);
    EXPECT_STREQ(rows[1].className, "ImageFilterInterface");
    EXPECT_STREQ(rows[1].serverName, kServer);
    EXPECT_EQ(rows[2].className, nullptr);
    EXPECT_EQ(rows[2].serverName, nullptr);
    EXPECT_EQ(rows[2].activate, nullptr);
}

TEST_F(GrainModuleTest, VersionDecidesTheSlotsFilled) {
    struct Case {
        int version;
        int slots;
    };
    for (Case c : {Case{-1, 7}, Case{0, 7}, Case{1, 7}, Case{2, 8}, Case{3, 8}, Case{100, 8}}) {
        ImageFilterHandler table = poisonedTable<ImageFilterHandler>();
        EXPECT_EQ(module.activateHandler(c.version, table), 0) << "version " << c.version;
        EXPECT_EQ(filledSlots(table), c.slots) << "version " << c.version;
    }
}

TEST_F(GrainModuleTest, NoLookupGives2AndTheNextActivationAcquires) {
    ImageFilterHandler table = poisonedTable<ImageFilterHandler>();
    EXPECT_EQ(module.file.findServer("ImageFilterHandler", kServer)(2, nullptr, &table, nullptr), 2);
    EXPECT_EQ(filledSlots(table), 8);
    EXPECT_TRUE(host.services.lookups().empty());
    EXPECT_EQ(module.activateHandler(), 0);
    EXPECT_EQ(lookedUp(host), joined({"Host Display Info"}, kServiceLookups));
}

// Every service is kept for the module's life; the host instance number that
// names the shared directory comes from a momentary lookup.
TEST_F(GrainModuleTest, FirstActivationKeepsEveryService) {
    EXPECT_EQ(module.activateHandler(), 0);
    const auto& lookups = host.services.lookups();
    ASSERT_EQ(lookups.size(), kServiceLookups.size() + 1);
    EXPECT_EQ(lookups[0].useCode, 0);
    for (size_t i = 1; i < lookups.size(); ++i) EXPECT_EQ(lookups[i].useCode, 1) << lookups[i].name;
}

TEST(GrainModuleHosts, OlderOrMissingOptionalServicesStillActivate) {
    struct Case {
        std::vector<std::string> withdrawn;
        std::vector<std::string> lookups;
    };
    const Case cases[] = {
        {{"LW Item Info 2"}, joined({"Host Display Info"}, serviceLookupsWith("LW Item Info 2", "LW Item Info"))},
        {{"LW Light Info 2"}, joined({"Host Display Info"}, serviceLookupsWith("LW Light Info 2", "LW Light Info"))},
        {{"File Request"}, joined({"Host Display Info"}, kServiceLookups)},
        {{"Host Display Info"}, joined({"Host Display Info", "System ID"}, kServiceLookups)},
    };
    for (const Case& c : cases) {
        FreshModule module(c.withdrawn);
        ASSERT_TRUE(module.loaded);
        EXPECT_EQ(module.activateHandler(), 0) << c.withdrawn[0];
        EXPECT_EQ(lookedUp(module.host), c.lookups) << c.withdrawn[0];
        // The tables were only proved: nothing holds them now.
        EXPECT_FALSE(directoryExists(directoryNameOf(module.host))) << c.withdrawn[0];
        EXPECT_FALSE(directoryExists(directoryNameFor(reinterpret_cast<void*>(module.host.systemID))));
    }
}

TEST(GrainModuleHosts, MissingRequiredServiceGivesItsCodeAndHoldsNothing) {
    struct Case {
        std::vector<std::string> withdrawn;
        int result;
    };
    const Case cases[] = {
        {{"LW Item Info 2", "LW Item Info"}, 10},
        {{"LW Object Info"}, 11},
        {{"LW Bone Info"}, 12},
        {{"LW Light Info 2", "LW Light Info"}, 13},
        {{"LW Camera Info"}, 14},
        {{"LW Image List"}, 15},
        {{"Global Render Memory"}, 16},
        {{"Info Messages"}, 17},
        // The first missing one in that order decides.
        {{"Info Messages", "LW Bone Info"}, 12},
        {{"LW Image List", "LW Camera Info", "File Request"}, 14},
    };
    for (const Case& c : cases) {
        FreshModule module(c.withdrawn);
        ASSERT_TRUE(module.loaded);
        EXPECT_EQ(module.activateHandler(), c.result) << c.withdrawn[0];
        EXPECT_FALSE(directoryExists(directoryNameOf(module.host))) << c.withdrawn[0];

        // A host offering everything: the acquisition starts again (the host
        // instance number is kept from the first time).
        plughost::Host complete;
        EXPECT_EQ(module.activateHandler(), 0) << c.withdrawn[0];
        EXPECT_EQ(lookedUp(complete), kServiceLookups) << c.withdrawn[0];
    }
}

// The shared directory is named after "Host Display Info"'s main window, or
// the "System ID" where there is no display information.
TEST(GrainModuleHosts, TablesThatCannotBeBuiltGive2228) {
    struct Case {
        bool withDisplayInfo;
        bool fillSystemIDDirectory;
        int result;
    };
    for (Case c : {Case{true, false, 2228}, Case{false, true, 2228}, Case{true, true, 0}, Case{false, false, 0}}) {
        std::vector<std::string> withdrawn;
        if (!c.withDisplayInfo) withdrawn.push_back("Host Display Info");
        FreshModule module(withdrawn);
        ASSERT_TRUE(module.loaded);
        plughost::Host& host = module.host;
        std::string filled = c.fillSystemIDDirectory ? directoryNameFor(reinterpret_cast<void*>(host.systemID))
                                                     : directoryNameOf(host);
        std::vector<std::string> numberLookups = {"Host Display Info"};
        if (!c.withDisplayInfo) numberLookups.push_back("System ID");
        {
            FilledDirectory full(filled);
            ASSERT_EQ(full.size(), kDirectoryBlockLimit);
            EXPECT_EQ(module.activateHandler(), c.result) << filled;
            if (c.result != 0) {
                EXPECT_EQ(lookedUp(host), numberLookups) << "no service is looked up";
            }
        }
        host.services.clearLookups();
        EXPECT_EQ(module.activateHandler(), 0) << filled;
        if (c.result != 0) {
            EXPECT_EQ(lookedUp(host), kServiceLookups) << "the next activation starts again";
        }
    }
}

TEST_F(GrainModuleTest, SecondActivationLooksUpNothingAndLeavesTheTables) {
    ASSERT_EQ(module.activateHandler(), 0);
    host.services.clearLookups();
    // A full directory would make building the tables fail.
    FilledDirectory full(directoryNameOf(host));
    EXPECT_EQ(module.activateHandler(), 0);
    EXPECT_TRUE(host.services.lookups().empty());
}

// With a block of the test's own keeping the directory alive, the
// activation's registration and removal of the tables stay visible.
TEST_F(GrainModuleTest, ActivationBuildsTheTablesAndFreesThemAgain) {
    const std::string name = directoryNameOf(host);
    void* own = registerNamedBlock(name.c_str(), "test block", 16);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(module.activateHandler(), 0);
    {
        DirectoryView view(name);
        ASSERT_NE(view.get(), nullptr);
        EXPECT_EQ(view.get()->registrations, kFirstRegistrationCount + 2);
        EXPECT_EQ(view.blocks(), std::vector<void*>{own});
    }
    removeNamedBlock(name.c_str(), own);
    EXPECT_FALSE(directoryExists(name));
}

TEST_F(GrainModuleTest, InterfaceWithoutInstanceShowsOneMessage) {
    ASSERT_EQ(module.activateHandler(), 0);
    EXPECT_EQ(module.activateInterface(nullptr), 3477);
    ASSERT_EQ(host.messages.messages().size(), 1u);
    const plughost::Message& message = host.messages.messages()[0];
    EXPECT_EQ(message.kind, plughost::MessageKind::Info);
    EXPECT_EQ(message.line1, "No local data when starting up interface");
    EXPECT_EQ(message.line2, "ARRRGGH");
}

#if !defined(_WIN32)
// Natively there is no window side: the panel fails as a window that cannot be made.
TEST_F(GrainModuleTest, InterfaceOfAnInstanceFailsWithoutAWindowSide) {
    ImageFilterHandler table{};
    ASSERT_EQ(module.activateHandler(2, table), 0);
    const char* error = nullptr;
    void* instance = table.create(&error);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(module.activateInterface(instance), 999);
    table.destroy(instance);
    ASSERT_EQ(host.messages.messages().size(), 1u);
    const plughost::Message& message = host.messages.messages()[0];
    EXPECT_EQ(message.kind, plughost::MessageKind::Info);
    EXPECT_EQ(message.line1, "Error: Can't open interface window");
    EXPECT_EQ(message.line2, "Try freeing RAM, or restarting LightWave?");
}
#endif

// Until the handler activation has found "Info Messages" there is nobody to tell.
TEST_F(GrainModuleTest, InterfaceWithoutInstanceBeforeAnyHandlerActivation) {
    EXPECT_EQ(module.activateInterface(nullptr), 3477);
    EXPECT_TRUE(host.messages.messages().empty());
}
