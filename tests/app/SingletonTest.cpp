// Singletons: lazy creation, one instance, destroy and re-create, survival across scene loads, the record.
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/object/SingletonComponent.h"
#include "app/object/SingletonManager.h"
#include "app/object/SingletonObject.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

// A plain singleton. The default value of 0 tells a fresh instance from a used one, and the static
// count tells how many were ever built.
class Counter : public Object::SingletonObject<Counter> {
  public:
    int value = 0;
    static inline int constructed = 0;

  private:
    // The constructor is private so that nobody else can make a second instance; the base class
    // needs friendship to call it.
    friend class Object::SingletonObject<Counter>;
    Counter() { ++constructed; }
};

// Counts its create and destroy hooks in statics, which can still be read once the instance is
// gone.
class Service : public Object::SingletonComponent<Service> {
  public:
    static inline int created = 0;
    static inline int destroyed = 0;

  protected:
    void OnSingletonCreate() override { ++created; }
    void OnSingletonDestroy() override { ++destroyed; }
};

class SingletonTest : public AppWorldTest {
  protected:
    // Counter is not attached to a game object, so one left by an earlier test has to be dropped
    // by hand before the counts are set to zero.
    void SetUp() override {
        AppWorldTest::SetUp();
        Counter::Destory();
        Counter::constructed = 0;
        Service::created = Service::destroyed = 0;
    }
};

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceUntilDestoryThenAgain) {
    EXPECT_FALSE(Counter::Exists());
    Counter::Instance().value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::I());
    EXPECT_EQ(Counter::I().value, 5);
    EXPECT_EQ(Counter::constructed, 1);
    ASSERT_EQ(
        std::count_if(Object::SingletonManager::objects.begin(), Object::SingletonManager::objects.end(),
                      [](const auto& e) {
                          return e.className == "Quenbrook::Testing::(anonymous namespace)::Counter";
                      }),
        1);

    Counter::Destory();
    EXPECT_FALSE(Counter::Exists());
    EXPECT_EQ(Counter::Instance().value, 0);  // a fresh one
    EXPECT_EQ(Counter::constructed, 2);
    Counter::Destory();
}

TEST_F(SingletonTest, ComponentSingletonLivesOnItsOwnObjectAcrossSceneLoads) {
    RegisterScene("First", R"({"objects": [{"name": "A"}]})");
    RegisterScene("Second", R"({"objects": [{"name": "B"}]})");
    Platform::SceneLoader::LoadSceneImmediate("First");
    Service& first = Service::Instance();
    EXPECT_EQ(&first, &Service::I());  // the same frame, the same object
    EXPECT_EQ(first.gameObject().name, "Service(singleton)");
    EXPECT_EQ(Service::created, 1);

    Platform::SceneLoader::LoadSceneImmediate("Second");
    // A destroy deferred to the end of the frame would take effect in this step, so the checks
    // below would notice it.
    Step();
    EXPECT_EQ(&Service::Instance(), &first);
    EXPECT_EQ(Service::created, 1);
    EXPECT_EQ(Service::destroyed, 0);
}

// The objects are compared by id and not by address, since a new object may be given the memory of
// the old one.
TEST_F(SingletonTest, DestroyForgetsAtOnceAndTheNextRequestMakesAFreshObjectWithTheSameName) {
    Service& first = Service::Instance();
    const uint64_t firstId = first.gameObject().Id();
    // From here to the end of the frame the old game object still exists, but the singleton no
    // longer counts it as its instance.
    Service::Destroy(0);
    EXPECT_FALSE(Service::Exists());
    Step();  // the deferred destroy happens at the end of the frame
    EXPECT_EQ(Platform::GameObject::FromId(firstId), nullptr);
    EXPECT_EQ(Service::destroyed, 1);

    Service& second = Service::Instance();
    EXPECT_NE(second.gameObject().Id(), firstId);
    EXPECT_EQ(second.gameObject().name, "Service(singleton)");
    EXPECT_EQ(Service::created, 2);
}

// Here the game object is destroyed directly, not through Service::Destroy, and the singleton must
// still let go of it. After that the lambda may use only the address of service, as the component
// is gone.
TEST_F(SingletonTest, DestroyedObjectIsForgottenAndRemovedFromTheRecord) {
    Service& service = Service::Instance();
    auto listed = [&] {
        return std::count_if(Object::SingletonManager::components.begin(),
                             Object::SingletonManager::components.end(),
                             [&](const auto& e) { return e.instance == &service; });
    };
    EXPECT_EQ(listed(), 1);
    Platform::GameObject::DestroyImmediate(&service.gameObject());
    EXPECT_EQ(listed(), 0);
    EXPECT_FALSE(Service::Exists());
}

// Each list is written as one log entry with line breaks inside, hence two entries for two lists.
// The switch is static and is set back to off before the assertions, so a failure cannot leave it
// on.
TEST_F(SingletonTest, DumpWritesBothListsOnlyWhenLogging) {
    Counter::Instance();
    Service::Instance();
    LogCapture capture;
    Object::SingletonManager::logging = false;
    Object::SingletonManager::Dump();
    EXPECT_TRUE(capture.Lines().empty());

    Object::SingletonManager::logging = true;
    Object::SingletonManager::Dump();
    Object::SingletonManager::logging = false;
    ASSERT_EQ(capture.Lines().size(), 2u);
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // text.
    EXPECT_EQ(capture.Lines()[0].rfind("[SingletonManager] : SingletonObject\n", 0), 0u);
    EXPECT_TRUE(capture.Lines()[0].find(" Quenbrook::Testing::(anonymous namespace)::Counter\n") !=
                std::string::npos);
    EXPECT_TRUE(capture.Lines()[1].find("Service\n") != std::string::npos);
    Counter::Destory();
}

}  // namespace
}  // namespace Quenbrook::Testing
