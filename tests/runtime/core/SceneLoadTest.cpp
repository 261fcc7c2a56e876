// Scene documents, templates, the build list and content checks.
#include "support/TestSupport.hpp"

#include "rt/core/LayerMask.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"

#include <filesystem>

using test::Probe;

namespace {

// Loads scene documents, from the test content folder or from text written in the test, and checks
// the objects that result or the faults that are reported. The fixture boots the engine without a
// display before each test, which sets the folder that relative paths start from. Inline text is
// parsed by load and passed to the scene loader, which puts its faults into a LoadReport for the
// test to read. Gauge and Gear add field kinds that the range checks need. The table of bad
// documents expects one fault from each entry, while later tests look at the parts of a fault, at
// template cycles and at how paths resolve.
enum class Gear { Low, High };

} // namespace

// Stands outside the unnamed namespace because a template of rt can be specialised only from rt
// itself or a namespace around it. It must also come before Gauge, whose reflected field needs the
// names.
template <>
struct rt::EnumNames<Gear> {
    // Listed in the order of the enumerators, so that a name's position equals its value: Low is 0
    // and High is 1.
    static constexpr const char* names[] = {"Low", "High"};
};

namespace {

// The field kinds Probe lacks: an enumeration, an unsigned count and a layer mask.
class Gauge : public rt::Component {
public:
    Gear gear = Gear::Low;
    // Unsigned, so a document that gives -1 has to be refused and not turned into 4294967295.
    uint32_t count = 0;
    rt::LayerMask hits;

    // The strings are the keys that documents use under "fields", and fault lines repeat them
    // after the type, as in Gauge.count. Renaming one here means changing the documents and the
    // expected lines below.
    static void reflect(rt::Reflect<Gauge>& r) {
        r.field("gear", &Gauge::gear).field("count", &Gauge::count).field("hits", &Gauge::hits);
    }
};

constexpr float kFrame = 1.0f / 60.0f;

class SceneLoad : public ::testing::Test {
protected:
    // Runs before each test, so the same type is added to the global registry again and again
    // under one name. Documents that use Gauge depend on it, since an unregistered type is itself
    // a fault.
    void SetUp() override {
        test::freshScene();
        rt::Registry::global().add<Gauge>("Test::Gauge");
        boot(QUILLMOOR_TEST_DATA "/content");
    }

    void boot(const std::string& contentDir) {
        rt::EngineOptions options;
        options.contentDir = contentDir;
        options.headless = true;
        // Each line that boot returns becomes a failure of the running test, but a non-fatal one,
        // so the test goes on.
        for (const auto& line : rt::Engine::instance().boot(options)) ADD_FAILURE() << line;
    }

    std::unique_ptr<rt::Scene> load(const std::string& text, rt::LoadReport& report) {
        // With exceptions switched off, bad JSON gives a discarded value instead of a throw. The
        // check below thus catches a typing error in the test's own text before it can pass for a
        // loader fault.
        rt::Json doc = rt::Json::parse(text, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << text;
        // The text has no file behind it. The name passed here is what the fault lines start with,
        // and tests compare against it.
        return rt::SceneLoader::loadDocument(doc, "inline.json", 5, report);
    }
};

TEST_F(SceneLoad, DocumentBuildsObjectsFieldsReferencesAndEvents) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    rt::Scene& scene = rt::activeScene();
    EXPECT_EQ(scene.name(), "First");
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), 0);
    EXPECT_EQ(scene.settings().value("music", ""), "menu");

    rt::GameObject* hub = scene.find("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->tag(), "Respawn");
    EXPECT_EQ(hub->layer(), 8);
    EXPECT_EQ(hub->position(), rt::Vec3(1, 2, 0));
    Probe* probe = hub->getComponent<Probe>();
    EXPECT_EQ(probe->counter, 3);
    EXPECT_EQ(probe->label, "hub");
    EXPECT_FLOAT_EQ(probe->speed, 1.5f) << "fields not in the document keep their defaults";
    // The path can be resolved only once the later object exists, so references cannot be settled
    // while objects are still being read one by one.
    EXPECT_EQ(probe->target.get(), scene.find("Walker/Feet")) << "a reference to an object later in the document";
    EXPECT_EQ(probe->partner.get(), scene.find("Walker")->getComponent<Probe>());

    // Drops what the probes wrote while the scene was loading, so that only the event's calls
    // remain. They must run in the order of the document, first on another object and then on the
    // hub itself.
    test::journal().clear();
    probe->onHit.raise();
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"Walker.Add5", "Hub.Bump"}));
}

TEST_F(SceneLoad, TemplateInstanceTakesOverridesOnRootAndChild) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    // The instance is found under the name its scene entry gives it; the template's own name is
    // Coin.
    rt::GameObject* coin = rt::find("Coin7");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->tag(), "Token");
    EXPECT_EQ(coin->position(), rt::Vec3(10, 1, 0));
    Probe* probe = coin->getComponent<Probe>();
    EXPECT_EQ(probe->counter, 7);
    // An override reaches a component on a child as well as on the root, and sets its field here
    // to 2.
    EXPECT_EQ(coin->findChild("Sparkle")->getComponent<test::Counter>()->updates, 2);
    EXPECT_FALSE(coin->findChild("Sparkle")->getComponent<test::Counter>()->enabled()) << "an override can switch a component off";
    EXPECT_EQ(probe->target.get(), coin->findChild("Sparkle")) << "references inside a template point into the copy";
    // The template's component reference must lead to this instance's own Probe, not to one shared
    // by all instances.
    EXPECT_EQ(probe->partner.get(), probe);
}

TEST_F(SceneLoad, SpawnedCopiesMapInnerReferencesAndKeepOuterOnes) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    Probe* hub = rt::find("Hub")->getComponent<Probe>();
    rt::GameObject* a = rt::instantiate(hub->spawn, rt::Vec3(1, 1, 0), rt::Quat(1, 0, 0, 0));
    // Two copies of one template are needed to tell a mapped reference from a shared one: if the
    // target were shared, at most one of the checks below could hold.
    rt::GameObject* b = rt::instantiate(hub->spawn, rt::Vec3(2, 1, 0), rt::Quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), a->findChild("Sparkle"));
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), b->findChild("Sparkle"));

    // Copying a live object: a reference to something outside the copy stays.
    rt::GameObject* hubCopy = rt::instantiate(*rt::find("Hub"), rt::Vec3(0), rt::Quat(1, 0, 0, 0));
    // The copy follows two rules. A target inside the copied tree is replaced by its counterpart,
    // and one outside it, such as Walker/Feet, is kept.
    Probe* copied = hubCopy->getComponent<Probe>();
    EXPECT_EQ(copied->target.get(), rt::find("Walker/Feet"));
    EXPECT_EQ(copied->onHit.bindings().size(), 2u);
    // The second binding is the one that calls Bump on the hub, as the order of the event's calls
    // shows.
    EXPECT_EQ(copied->onHit.bindings()[1].target.get(), hubCopy) << "an event bound to the original's own object follows the copy";
}

TEST_F(SceneLoad, SceneChangeHappensAtTheEndOfTheFrameAndKeepsNothingElse) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    // The handle is taken before the change and must be empty after it, which shows that the old
    // scene's objects are really gone.
    rt::Ref<rt::GameObject> hub(rt::find("Hub"));
    // A true result means only that the change was accepted. Until the frame ends, the first scene
    // stays active and its objects stay valid.
    EXPECT_TRUE(rt::SceneManager::loadScene("Second"));
    EXPECT_EQ(rt::activeScene().name(), "First");
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(rt::activeScene().name(), "Second");
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), 1);
    EXPECT_FALSE(hub);

    // An unknown name and an index beyond the build list are both refused at the call, with false
    // and no exception.
    EXPECT_FALSE(rt::SceneManager::loadScene("Nowhere"));
    EXPECT_FALSE(rt::SceneManager::loadScene(42));
    const auto lines = rt::takeLogLines();
    // The line is searched for and not expected at a fixed place, since the refused index may log
    // as well.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "load scene: 'Nowhere' is not in the build list"), lines.end());
}

TEST_F(SceneLoad, BackgroundLoadInAHeadlessRunCompletesOnTheNextFrame) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    auto load = rt::SceneManager::loadSceneAsync(1);
    ASSERT_TRUE(load);
    // Even without a display the load is not finished inside the call, so the caller can still
    // change the returned handle before the next frame.
    EXPECT_FALSE(load->isDone());
    rt::Engine::instance().frame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(rt::activeScene().name(), "Second");
}

// One row of the table below. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique.
struct BadDocument {
    const char* name;
    const char* document;
    const char* expected; // a piece of the one fault line
};

// The test library finds this function through the type's namespace and prints the row's name.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const BadDocument& d, std::ostream* out) { *out << d.name; }

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class BadDocuments : public SceneLoad, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocuments, GiveOneClearLineAndNoCrash) {
    rt::LoadReport report;
    auto scene = load(GetParam().document, report);
    // The count must be checked fatally because the next lines read the first fault. It also fails
    // a document whose single mistake sets off follow-up faults.
    ASSERT_EQ(report.faults.size(), 1u) << ::testing::PrintToString(report.faults);
    EXPECT_NE(report.faults[0].line.find(GetParam().expected), std::string::npos) << report.faults[0];
    // Searching backwards from position 0 can match only at the start, so 0 means that the line
    // begins with the file name.
    EXPECT_EQ(report.faults[0].line.rfind("inline.json: ", 0), 0u) << "names the file";
}

// Several numbers are chosen so that a careless conversion would give a plausible value. Cut to 32
// bits, 4294967297 becomes 1, which is High; 4294967296 becomes layer 0; and 4294967301 becomes
// layer 5. As a signed 64-bit number, 18446744073709551615 becomes -1, a mask with every bit set.
// Others, such as 1e40, lie beyond the float limit of about 3.4e38 and would turn into infinity. A
// new row should hold a single mistake, and its expected text must be a literal piece of the fault
// line.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadDocuments,
    ::testing::Values(
        BadDocument{"UnknownType", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                    "object 'A' field 'Nope': expected a registered component type"},
        BadDocument{"UnknownField", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"cuonter":1}}]}]})",
                    "object 'A' field 'Probe.cuonter': expected a field of Test::Probe"},
        BadDocument{"WrongValueType", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"counter":"three"}}]}]})",
                    "field 'Probe.counter': expected a whole number"},
        BadDocument{"BrokenReference", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","fields":{"target":{"ref":"A/C"}}}]}]}]})",
                    "object 'A/B' field 'Probe.target': expected an object at path 'A/C'"},
        BadDocument{"MissingTemplate", R"({"objects":[{"template":"templates/none.json","name":"X"}]})",
                    "object 'X' field 'template': expected an existing template file, 'templates/none.json' is missing"},
        BadDocument{"TemplateOutsideContent", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"spawn":{"template":"../../etc/passwd"}}}]}]})",
                    "expected a file inside the content folder"},
        BadDocument{"UnknownOperation", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"onHit":[{"target":"A","component":"Probe","operation":"Fly"}]}}]}]})",
                    "an operation of Probe, got 'Fly'"},
        BadDocument{"WrongArgument", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"onHit":[{"target":"A","component":"Probe","operation":"Add","arg":"x"}]}}]}]})",
                    "\"arg\" to be a whole number"},
        BadDocument{"UnknownObjectKey", R"({"objects":[{"name":"A","colour":[1,0,0]}]})",
                    "object 'A' field 'colour'"},
        BadDocument{"BadOverride", R"({"objects":[{"template":"templates/coin.json","overrides":{"Probe.nothing":1}}]})",
                    "object 'Coin' field 'Probe.nothing'"},
        BadDocument{"BadVector", R"({"objects":[{"name":"A","position":[1]}]})",
                    "object 'A' field 'position': expected a list of 2 to 3 numbers"},
        BadDocument{"NameNotAString", R"({"objects":[{"name":[0,0,45]}]})", "field 'name': expected a string"},
        BadDocument{"NotAnObjectList", R"({"objects":{"name":"A"}})", "field 'objects': expected a list"},
        // Numbers out of range are refused, never wrapped or made infinite.
        BadDocument{"WholeNumberBeyondEveryType", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"counter":1e40}}]}]})",
                    "field 'Probe.counter': expected a 32-bit whole number, got 1e+40"},
        BadDocument{"WholeNumberBeyondInt64", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"counter":18446744073709551615}}]}]})",
                    "field 'Probe.counter': expected a 32-bit whole number, got 18446744073709551615"},
        BadDocument{"ListEntryBeyondInt32", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"numbers":[1,4294967296]}}]}]})",
                    "field 'Probe.numbers': expected entry 1: a 32-bit whole number"},
        BadDocument{"NegativeCount", R"({"objects":[{"name":"A","components":[{"type":"Gauge","fields":{"count":-1}}]}]})",
                    "field 'Gauge.count': expected a non-negative 32-bit whole number, got -1"},
        BadDocument{"EnumIndexThatWouldWrap", R"({"objects":[{"name":"A","components":[{"type":"Gauge","fields":{"gear":4294967297}}]}]})",
                    "field 'Gauge.gear': expected one of Low, High; got 4294967297"},
        BadDocument{"MaskLayerThatWouldWrap", R"({"objects":[{"name":"A","components":[{"type":"Gauge","fields":{"hits":[4294967296]}}]}]})",
                    "field 'Gauge.hits': expected a layer number 0..31, got 4294967296"},
        BadDocument{"MaskBitsBeyondInt64", R"({"objects":[{"name":"A","components":[{"type":"Gauge","fields":{"hits":18446744073709551615}}]}]})",
                    "field 'Gauge.hits': expected a 32-bit layer mask"},
        BadDocument{"EventArgumentBeyondInt32", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"onHit":[{"target":"A","component":"Probe","operation":"Add","arg":4294967296}]}}]}]})",
                    "\"arg\" to be a 32-bit whole number"},
        BadDocument{"NumberBeyondFloat", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"speed":1e40}}]}]})",
                    "field 'Probe.speed': expected a number from -3.4e38 to 3.4e38, got 1e+40"},
        BadDocument{"NotANumberAsText", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"speed":"NaN"}}]}]})",
                    "field 'Probe.speed': expected a number, got \"NaN\""},
        BadDocument{"InfinityAsText", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"speed":"-Infinity"}}]}]})",
                    "field 'Probe.speed': expected a number, got \"-Infinity\""},
        BadDocument{"VectorBeyondFloat", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"offset":[0,-1e39,0]}}]}]})",
                    "field 'Probe.offset': expected numbers from -3.4e38 to 3.4e38, got [0,-1e+39,0]"},
        BadDocument{"PositionBeyondFloat", R"({"objects":[{"name":"A","position":[1e40,0]}]})",
                    "object 'A' field 'position': expected numbers from -3.4e38 to 3.4e38"},
        BadDocument{"RotationBeyondFloat", R"({"objects":[{"name":"A","rotation":1e300}]})",
                    "object 'A' field 'rotation': expected degrees about z"},
        BadDocument{"LayerIndex99", R"({"objects":[{"name":"A","layer":99}]})", "object 'A' field 'layer': expected a layer number 0..31"},
        BadDocument{"LayerThatWouldWrapToAValidOne", R"({"objects":[{"name":"A","layer":4294967301}]})",
                    "object 'A' field 'layer': expected a layer number 0..31"},
        BadDocument{"OriginNotAnId", R"({"objects":[{"name":"A","origin":-3}]})",
                    "object 'A' field 'origin': expected the id (1 or more) of the object this entry was converted from"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fault keeps its parts apart, so a converter can name its own objects without reading text.
TEST_F(SceneLoad, FaultsCarryTheirPlaceAndTheOriginOfTheirEntry) {
    rt::LoadReport report;
    // Three faults at different depths. B has no origin and sits under A with 12, the coin has its
    // own 30, and C has none on itself or above it, which is reported as 0.
    load(R"({"objects":[{"name":"A","origin":12,"children":[
               {"name":"B","components":[{"type":"Probe","fields":{"counter":"x"}}]},
               {"template":"templates/coin.json","origin":30,"overrides":{"Probe.nothing":1}}]},
             {"name":"C","components":[{"type":"Probe","fields":{"speed":"fast"}}]}]})",
         report);
    // The loop below indexes the faults by position, so their number has to be right first. They
    // are expected in document order.
    ASSERT_EQ(report.faults.size(), 3u) << ::testing::PrintToString(report.faults);
    struct Expected {
        const char* objectPath;
        const char* field;
        int originId;
        const char* message;
    };
    const Expected expected[] = {
        {"A/B", "Probe.counter", 12, "expected a whole number, got \"x\""}, // inherited from its parent
        {"A/Coin", "Probe.nothing", 30, "expected a field of Test::Probe"},   // an instance's own origin
        {"C", "Probe.speed", 0, "expected a number, got \"fast\""},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const rt::LoadFault& fault = report.faults[i];
        EXPECT_EQ(fault.file, "inline.json");
        EXPECT_EQ(fault.objectPath, expected[i].objectPath);
        EXPECT_EQ(fault.field, expected[i].field);
        EXPECT_EQ(fault.originId, expected[i].originId) << fault;
        EXPECT_EQ(fault.message, expected[i].message);
        // Puts the line together from the parts, for example: inline.json: object 'A/B' field
        // 'Probe.counter': expected a whole number, got "x". The origin is not in the text and can
        // be read only from the fault.
        EXPECT_EQ(fault.line, "inline.json: object '" + fault.objectPath + "' field '" + fault.field + "': " + fault.message);
    }
}

TEST_F(SceneLoad, TemplateCyclesAreRefusedButSelfSpawningIsFine) {
    rt::LoadReport report;
    auto scene = load(R"({"objects":[{"template":"templates/loop_a.json"}]})", report);
    ASSERT_FALSE(report.faults.empty());
    // Only the first fault is examined and the number is left open, unlike in the table of bad
    // documents.
    EXPECT_NE(report.faults[0].line.find("expected no template cycle"), std::string::npos) << report.faults[0];

    // A fresh report is needed, since the first one already holds faults and could not be ok.
    rt::LoadReport selfReport;
    auto spawner = load(R"({"objects":[{"template":"templates/self_spawner.json"}]})", selfReport);
    EXPECT_TRUE(selfReport.ok()) << ::testing::PrintToString(selfReport.faults);
}

TEST_F(SceneLoad, MalformedJsonFileIsOneLine) {
    // The text breaks off after a colon, so the parser meets the end of the file where it needs a
    // value.
    const std::string path = test::writeTempFile("broken.json", "{\"objects\": [ {\"name\": ");
    rt::LoadReport report;
    // A file that cannot be parsed yields no scene at all, and the reason is found only in the
    // report.
    EXPECT_EQ(rt::SceneLoader::loadFile(path, -1, report), nullptr);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].line.find("not valid JSON at byte"), std::string::npos) << report.faults[0];
}

// However the content folder is written, a path counts as inside by where it leads.
TEST_F(SceneLoad, ContentFolderMayBeSpelledAnyWay) {
    namespace fs = std::filesystem;
    // Made absolute and normalised so that parent_path gives the folder around it and the link has
    // a target that does not depend on the current folder.
    const fs::path content = fs::absolute(QUILLMOOR_TEST_DATA "/content").lexically_normal();
    const fs::path link = fs::path(test::tempDir()) / "linked-content";
    // A link left by an earlier run would make the creation below fail. Removing a link leaves the
    // folder it points to untouched.
    fs::remove(link);
    fs::create_directory_symlink(content, link);
    // One and the same folder, written with a trailing slash or dot, with a detour through a
    // sibling, relative to the current folder, and through a link with and without a slash.
    const std::string spellings[] = {
        content.string() + "/",
        content.string() + "/.",
        (content.parent_path() / "content-tiled/../content").string(),
        fs::relative(content, fs::current_path()).string(),
        link.string(),
        link.string() + "/",
    };
    struct PathCase {
        const char* path;
        bool inside;
    };
    // The second path leaves a subfolder but stays inside the content folder, so dots alone are no
    // reason to refuse. What counts is the place reached after they are resolved.
    const PathCase paths[] = {
        {"templates/coin.json", true},
        {"scenes/../templates/coin.json", true},
        {"../content-tiled/build.json", false}, // a sibling whose name starts like the folder's
        {"../../../../etc/passwd", false},
        {"/etc/passwd", false}, // data names content files relative to the folder only
        {"", false},
    };
    for (const std::string& spelling : spellings) {
        // Adds the spelling to every failure message in this pass; without it the six passes would
        // look alike.
        SCOPED_TRACE(spelling);
        // Booting again is what makes the engine take up the new spelling, so it has to come
        // before any path is resolved.
        boot(spelling);
        rt::LoadReport report;
        auto scene = rt::SceneLoader::loadFile("scenes/first.json", 0, report);
        ASSERT_TRUE(scene);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.lines());
        EXPECT_EQ(scene->file(), "scenes/first.json") << "named relative to the folder";
        for (const PathCase& c : paths) {
            const std::string resolved = rt::SceneLoader::resolveContentPath(c.path);
            // An empty result is how the loader says that a path is refused. The comparison thus
            // checks both directions, accepted when inside and refused when outside.
            EXPECT_EQ(!resolved.empty(), c.inside) << c.path << " -> " << resolved;
            // A non-empty result alone would not show that the path leads to the real file.
            if (c.inside) EXPECT_TRUE(fs::is_regular_file(resolved)) << resolved;
        }
        // A file named by its real path is inside a folder reached through a link, and back.
        EXPECT_EQ(rt::SceneLoader::contentRelative((content / "templates/coin.json").string()), "templates/coin.json");
        // Both ways of naming the file must give the same relative name, whichever of them the
        // engine was booted with. This needs links to be followed on both sides before the paths
        // are compared.
        EXPECT_EQ(rt::SceneLoader::contentRelative((link / "templates/coin.json").string()), "templates/coin.json");
        EXPECT_EQ(rt::SceneLoader::contentRelative((content.parent_path() / "content-tiled/build.json").string()), "");
    }
    // The engine is shared by all tests and would otherwise keep the last spelling, which goes
    // through the link in the temporary folder.
    boot(QUILLMOOR_TEST_DATA "/content");
}

TEST_F(SceneLoad, ContentCheckReportsEveryFaultOnce) {
    const auto faults = rt::SceneLoader::checkContent({});
    // The test content holds exactly one deliberate fault: the template cycle.
    ASSERT_FALSE(faults.empty());
    // Every line has to concern the cycle, so a second broken file added to the test content makes
    // this test fail. The number of lines is left open.
    for (const auto& line : faults) EXPECT_NE(line.find("template cycle"), std::string::npos) << line;
}

} // namespace
