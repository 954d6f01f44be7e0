/*
 * Checks how scenes are loaded, which objects outlive a load, and what the searches find. The
 * fixture registers two scenes whose recorders write to a shared journal, and one of them can ask
 * for a load from inside a chosen frame. Between frames a load happens at once; during a frame it
 * waits for the end, after the render, when the old scene is torn down and the new one wakes.
 * Objects marked with DontDestroyOnLoad move to a persistent scene and keep running across this.
 * The search tests at the end use a scene and fixture of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "support/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::AddRecorder;
using testsupport::HookRecorder;
using testsupport::Journal;
using testsupport::Take;

// Scene "First" (index 0): a Keeper that, like a singleton surviving loads,
// keeps the first of its kind and destroys later copies in their Awake;
// and a Local object. Scene "Second" (index 1): one Other object.
class SceneTest : public ::testing::Test {
 protected:
  // The order of registration gives the build indices, so "First" has to come before "Second".
  SceneTest() {
    Engine& engine = harness.Engine();
    engine.RegisterScene("First", [this] {
      AddRecorder(journal, "Keeper")->on["Awake"] = [this](HookRecorder& self) {
        // The Ref reads as absent until the first Keeper has woken. After a reload it still holds
        // that one, so the copy takes the other branch.
        if (!keeper) {
          keeper = &self;
          Object::DontDestroyOnLoad(self.Owner());
        } else {
          Object::Destroy(self.Owner());
        }
      };
      AddRecorder(journal, "Local")->on["Update"] = [this](HookRecorder&) {
        // Frames count from 1, so the default of 0 means that no load is asked for. loadRequest
        // must be set whenever loadInFrame is.
        if (loadInFrame && Time::frameCount() == loadInFrame) loadRequest();
      };
    });
    engine.RegisterScene("Second", [this] { AddRecorder(journal, "Other"); });
    marks.push_back(engine.AddFrameHook(
        FramePhase::Render, [this] { journal.push_back("render in " + SceneManager::GetActiveScene().Name()); }));
    marks.push_back(testsupport::MarkFrames(engine, journal));
  }

  // The journal and the Ref are declared before the harness because hooks that run while the
  // engine is torn down may still use them.
  Journal journal;
  Ref<HookRecorder> keeper;
  uint64_t loadInFrame = 0;  // Local calls loadRequest() in this frame's Update
  std::function<void()> loadRequest;
  headless::Harness harness;
  // Dropping a handle removes its hook, so they are kept as long as the fixture.
  std::vector<FrameHook> marks;
};

struct LoadWay {
  const char* name;
  // Gets both the name and the index of the same scene; each way uses one and ignores the other.
  std::function<bool(const std::string& name, int index)> load;
};

void PrintTo(const LoadWay& way, std::ostream* out) { *out << way.name; }

class SceneLoadTest : public SceneTest, public ::testing::WithParamInterface<LoadWay> {};

TEST_P(SceneLoadTest, LoadsNowBetweenFramesAndAtFrameEndInsideOne) {
  ASSERT_TRUE(GetParam().load("First", 0));
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
  EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 0);
  // Two frames have run after this, so the next one is frame 3, the frame chosen below.
  harness.Step(2);
  Ref<Object> local = harness.Find("Local");
  ASSERT_TRUE(local);
  Take(journal);

  loadInFrame = 3;
  // The request reports true at once, although the switch itself comes only at the end of the
  // frame.
  loadRequest = [] { EXPECT_TRUE(GetParam().load("Second", 1)); };
  harness.Step(2);
  // The first scene is still active when frame 3 renders. Local's teardown and Other's Awake
  // follow within the same frame, and Other's Start waits for frame 4. Keeper gets neither
  // teardown nor a second Start.
  EXPECT_THAT(Take(journal),
              ElementsAre("frame 3", "Keeper.Update", "Local.Update", "render in First", "Local.OnDisable",
                          "Local.OnDestroy", "Other.Awake", "Other.OnEnable", "frame 4", "Other.Start", "Keeper.Update",
                          "Other.Update", "render in Second"));
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 1);
  EXPECT_FALSE(local);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SceneLoadTest,
    ::testing::Values(LoadWay{"EngineByName", [](const std::string& n, int) { return Engine::Current().LoadScene(n); }},
                      LoadWay{"EngineByIndex",
                              [](const std::string&, int i) { return Engine::Current().LoadScene(i); }},
                      LoadWay{"FacadeByName", [](const std::string& n, int) { return SceneManager::LoadScene(n); }},
                      LoadWay{"FacadeByIndex", [](const std::string&, int i) { return SceneManager::LoadScene(i); }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SceneTest, DontDestroyOnLoadObjectsKeepTheirStateAcrossLoads) {
  ASSERT_TRUE(harness.LoadScene("First"));
  harness.Step(5);
  ASSERT_TRUE(keeper);
  HookRecorder* original = keeper.Get();
  // The mark moves the object out of "First", so tearing that scene down does not touch it.
  EXPECT_EQ(original->Owner()->GetScene(), &harness.Engine().PersistentScene());
  Take(journal);

  ASSERT_TRUE(harness.LoadScene("Second"));
  harness.Step(1);
  EXPECT_THAT(Take(journal),
              ElementsAre("Local.OnDisable", "Local.OnDestroy", "Other.Awake", "Other.OnEnable", "frame 6",
                          "Other.Start", "Keeper.Update", "Other.Update", "render in Second"));
  EXPECT_EQ(keeper.Get(), original);
  // Five frames before the load and one after it: the counter went on, so this is the same
  // behaviour with its state and not a rebuilt one.
  EXPECT_EQ(original->updates, 6);
  EXPECT_EQ(harness.Find("Keeper"), original->Owner());
}

TEST_F(SceneTest, ReloadingTheActiveSceneBuildsItAfreshButKeepsTheSurvivor) {
  ASSERT_TRUE(harness.LoadScene("First"));
  harness.Step(2);
  Ref<Object> oldLocal = harness.Find("Local");
  HookRecorder* original = keeper.Get();
  Take(journal);

  // The request names the scene that is active in that frame, so its own objects are torn down and
  // built again.
  loadInFrame = 3;
  loadRequest = [] { EXPECT_TRUE(SceneManager::LoadScene("First")); };
  harness.Step(2);
  // The rebuilt scene's Keeper is a copy: it destroys itself in Awake.
  EXPECT_THAT(Take(journal),
              ElementsAre("frame 3", "Keeper.Update", "Local.Update", "render in First", "Local.OnDisable",
                          "Local.OnDestroy", "Keeper.Awake", "Local.Awake", "Local.OnEnable", "frame 4", "Local.Start",
                          "Keeper.Update", "Local.Update", "render in First", "Keeper.OnDestroy"));
  EXPECT_FALSE(oldLocal);
  Object* newLocal = harness.Find("Local");
  ASSERT_NE(newLocal, nullptr);
  // The new Local has run only in frame 4. The survivor's count below is 4, one for each frame
  // since the start.
  EXPECT_EQ(newLocal->GetComponent<HookRecorder>()->updates, 1);
  EXPECT_EQ(keeper.Get(), original);
  EXPECT_EQ(original->updates, 4);
  // The copy of Keeper is gone by the end of frame 4, so Local is the only root left in the
  // reloaded scene, and the original is the only one in the persistent scene.
  EXPECT_THAT(SceneManager::GetActiveScene().RootObjects(), ElementsAre(newLocal));
  EXPECT_THAT(harness.Engine().PersistentScene().RootObjects(), ElementsAre(original->Owner()));
}

// A request that must fail, with the exact line it has to leave in the log.
struct UnknownScene {
  const char* name;
  std::function<bool()> load;
  std::string error;
};

void PrintTo(const UnknownScene& row, std::ostream* out) { *out << row.name; }

class UnknownSceneTest : public SceneTest, public ::testing::WithParamInterface<UnknownScene> {};

TEST_P(UnknownSceneTest, LogsOneErrorAndLoadsNothing) {
  ASSERT_TRUE(harness.LoadScene("First"));
  harness.Step(1);
  Take(journal);
  // Drops what loading and the first frame may have logged, so that the single line below belongs
  // to the request.
  harness.Log().Clear();

  EXPECT_FALSE(GetParam().load());
  harness.Step(1);
  ASSERT_EQ(harness.Log().Lines().size(), 1u);
  EXPECT_EQ(harness.Log().Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(harness.Log().Lines()[0].text, GetParam().error);
  // The frame after the failed request runs as usual: nothing is torn down, woken or started
  // again.
  EXPECT_THAT(Take(journal), ElementsAre("frame 2", "Keeper.Update", "Local.Update", "render in First"));
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
}

// The fixture registers two scenes with indices 0 and 1, so 2 is the first index past the end.
INSTANTIATE_TEST_SUITE_P(
    Requests, UnknownSceneTest,
    ::testing::Values(UnknownScene{"Name", [] { return SceneManager::LoadScene("Nowhere"); },
                                   "Scene 'Nowhere' couldn't be loaded because it has not been registered"},
                      UnknownScene{"IndexPastTheEnd", [] { return SceneManager::LoadScene(2); },
                                   "Scene with build index 2 couldn't be loaded"},
                      UnknownScene{"NegativeIndex", [] { return SceneManager::LoadScene(-1); },
                                   "Scene with build index -1 couldn't be loaded"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SceneTest, SceneLoadedFromAwakeBetweenFramesWaitsForTheNextFrameEnd) {
  harness.Engine().RegisterScene("Hop", [this] {
    // This Awake runs while the load of "Hop" is still under way. The nested request is therefore
    // kept for later and does not replace the scene in the middle of being woken.
    AddRecorder(journal, "Hop")->on["Awake"] = [](HookRecorder&) { SceneManager::LoadScene("Second"); };
  });
  ASSERT_TRUE(harness.LoadScene("Hop"));
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Hop");
  harness.Step(2);
  // Hop still gets the whole of frame 1, with Start, Update and render, before it makes room at
  // the end of that frame.
  EXPECT_THAT(Take(journal),
              ElementsAre("Hop.Awake", "Hop.OnEnable", "frame 1", "Hop.Start", "Hop.Update", "render in Hop",
                          "Hop.OnDisable", "Hop.OnDestroy", "Other.Awake", "Other.OnEnable", "frame 2", "Other.Start",
                          "Other.Update", "render in Second"));
}

// A behaviour type of its own, so that finding it by type means something.
class Marker : public Behaviour {};

// Changes the holder or the probe, then says whether the searches must still find the probe.
struct FindCase {
  const char* name;
  std::function<void(Object* holder, Object* probe)> arrange;
  bool found;
};

void PrintTo(const FindCase& row, std::ostream* out) { *out << row.name; }

class FindTest : public ::testing::TestWithParam<FindCase> {
 protected:
  headless::Harness harness;
};

// Probe sits at Holder/Probe, tagged "Probe", with a Marker. A decoy of the
// same tag and type comes first in the tree but is inactive.
TEST_P(FindTest, SearchesActiveObjectsOfTheLoadedScenes) {
  harness.Engine().RegisterScene("Find", [] {
    Object* decoy = Object::Create("Decoy");
    decoy->SetTag("Probe");
    decoy->AddComponent<Marker>();
    // It has the right tag and type and comes first, so a search that ignored the active state
    // would return it instead of the probe.
    decoy->SetActive(false);
    Object* probe = Object::Create("Probe", Object::Create("Holder"));
    probe->SetTag("Probe");
    probe->AddComponent<Marker>();
  });
  ASSERT_TRUE(harness.LoadScene("Find"));
  // Taken before the change: some cases make the probe impossible to find, but the pointer is
  // still needed for the comparison.
  Object* probe = harness.Find("Holder/Probe");
  GetParam().arrange(harness.Find("Holder"), probe);

  if (GetParam().found) {
    EXPECT_EQ(Object::FindWithTag("Probe"), probe);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), probe->GetComponent<Marker>());
    // Exactly one result: neither the decoy nor a second copy may be in the list.
    EXPECT_THAT(Object::FindObjectsOfType<Marker>(), ElementsAre(probe->GetComponent<Marker>()));
  } else {
    EXPECT_EQ(Object::FindWithTag("Probe"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
    EXPECT_THAT(Object::FindObjectsOfType<Marker>(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, FindTest,
    ::testing::Values(
        FindCase{"Active", [](Object*, Object*) {}, true},
        FindCase{"SurvivingLoads", [](Object* holder, Object*) { Object::DontDestroyOnLoad(holder); }, true},
        FindCase{"SurvivingLoadsAfterALoad",
                 [](Object* holder, Object*) {
                   // The raw pointers to the holder and the probe stay valid through the load
                   // below because the holder, and the probe with it, has left the scene.
                   Object::DontDestroyOnLoad(holder);
                   SceneManager::LoadScene("Find");
                   // The reload builds a second Holder with its own Probe. It is looked up from
                   // the active scene's root so that the new one is destroyed and not the
                   // survivor, which must be the only match left.
                   Object::Destroy(SceneManager::GetActiveScene().Root()->Find("Holder"));
                   Engine::Current().Frame();
                 },
                 true},
        FindCase{"Inactive", [](Object*, Object* probe) { probe->SetActive(false); }, false},
        FindCase{"ParentInactive", [](Object* holder, Object*) { holder->SetActive(false); }, false},
        FindCase{"MarkedForDestroy", [](Object*, Object* probe) { Object::Destroy(probe); }, false},
        FindCase{"ParentMarkedForDestroy", [](Object* holder, Object*) { Object::Destroy(holder); }, false},
        FindCase{"OtherTagAndType",
                 [](Object*, Object* probe) {
                   probe->SetTag("Untagged");
                   // The probe stays alive and active but loses both things the searches go by.
                   // The frame that follows carries out the removal. The two cases marked for
                   // destroy run no frame: there the mark alone must hide the probe.
                   Object::Destroy(probe->GetComponent<Marker>());
                   Engine::Current().Frame();
                 },
                 false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace engine
