/*
 * Drives input, device and application calls through their static functions and checks what game
 * code reads back. These calls act on the engine the test has built, so that engine comes first.
 * Input set between frames is taken in by the next Step, and its down and up edges stay readable
 * until the Step after that. One test reads the buttons from inside a behaviour's Update, the
 * others between frames. The device tests separate addresses that are merely recorded from those
 * handed to the opener, and the last test builds two engines in turn to show that settings do not
 * carry over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/TouchInput.h"
#include "platform/VirtualButtonInput.h"

namespace kestrel::testing {
namespace {

// What one behaviour sees of a button in its Update, frame by frame.
class ButtonWatcher : public Behaviour {
 public:
  static void describe(TypeBuilder<ButtonWatcher>&) {}
  std::vector<std::string> seen;
  void Update() override {
    // A frame without input still adds an empty string, so seen holds one entry for each Update
    // and its index is the frame number.
    std::string frame;
    if (TouchInput::GetButtonDown("Fire1")) frame += "down ";
    if (TouchInput::GetButton("Fire1")) frame += "held ";
    if (TouchInput::GetButtonUp("Fire1")) frame += "up ";
    seen.push_back(frame);
  }
};

struct InputFixture : ::testing::Test {
  Engine engine;
  // Must stay below engine: members are initialised in the order they are declared, and this
  // initialiser already uses the engine.
  ButtonWatcher* watcher = engine.CreateObject("Watcher").AddComponent<ButtonWatcher>();
};

TEST_F(InputFixture, EdgesLastExactlyTheFrameAfterTheDriverSetThem) {
  TouchInput::PressButton("Fire1");
  engine.Step();
  engine.Step();
  TouchInput::PressButton("Fire1");  // already held: no second edge
  engine.Step();
  TouchInput::ReleaseButton("Fire1");
  engine.Step();
  engine.Step();
  TouchInput::PressButton("Fire1");  // a tap within one frame
  TouchInput::ReleaseButton("Fire1");
  engine.Step();
  engine.Step();
  // Seven Steps give seven entries. The tap shows both edges in one frame but not "held ", because
  // the button is already up again when the frame begins.
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down held ", "held ", "held ", "up ", "", "down up ", ""}));
}

TEST_F(InputFixture, APressMadeDuringAFrameIsDownForTheWholeNextFrame) {
  engine.Step();
  VirtualButtonInput::PressButton("Crouch");  // as game code would, mid-frame
  // Between frames the functions still answer with what the last Step took in, so the new press
  // does not show yet.
  EXPECT_FALSE(VirtualButtonInput::GetButtonDown("Crouch"));
  engine.Step();
  EXPECT_TRUE(VirtualButtonInput::GetButtonDown("Crouch"));
  EXPECT_FALSE(TouchInput::GetButton("Crouch"));  // the two facades keep apart
  engine.Step();
  EXPECT_FALSE(VirtualButtonInput::GetButtonDown("Crouch"));
  EXPECT_TRUE(VirtualButtonInput::GetButton("Crouch"));
}

TEST_F(InputFixture, KeysAndAxesComeFromTheDriver) {
  Input::PressKey("s");
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown("s"));
  EXPECT_FALSE(Input::GetKeyDown("a"));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown("s"));
  EXPECT_TRUE(Input::GetKey("s"));

  EXPECT_EQ(TouchInput::GetAxis("Horizontal"), 0.f);
  TouchInput::SetAxis("Horizontal", -0.75f);
  // An axis value that is not a number must read back as 0, as the last check of this test shows.
  TouchInput::SetAxis("Mouse X", std::numeric_limits<float>::quiet_NaN());
  engine.StepFrames(3);
  EXPECT_EQ(TouchInput::GetAxis("Horizontal"), -0.75f);  // until changed
  EXPECT_EQ(TouchInput::GetAxisRaw("Horizontal"), -0.75f);
  EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0.f);
}

TEST(DeviceTest, OnlyHttpAndHttpsAddressesAreOpenable) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/app?id=1&x=%20", true},
      {"HTTP://example.com", true},
      {"http://example.com:8080/#top", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; rm -rf ~", false},
      {"https://example.com/`id`", false},
      {"https://example.com/\nnext", false},
      {"", false},
  };
  for (auto [url, openable] : cases) EXPECT_EQ(Device::IsOpenableUrl(url), openable) << url;
  // The address is 20 + 3000 characters long and made of allowed characters, so its length alone
  // has it refused.
  EXPECT_FALSE(Device::IsOpenableUrl("https://example.com/" + std::string(3000, 'a')));
}

TEST(DeviceTest, OpenURLRecordsEveryAddressAndOpensOnlySafeOnes) {
  Engine engine;
  std::vector<std::string> opened;
  engine.Module<Device>().opener = [&](const std::string& url) { opened.push_back(url); };
  Device::OpenURL("https://example.com/rate");
  Device::OpenURL("file:///etc/passwd");
  EXPECT_THAT(engine.Module<Device>().openedUrls,
              ::testing::ElementsAre("https://example.com/rate", "file:///etc/passwd"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/rate"});
}

TEST(ApplicationTest, SettingsBelongToTheEngineAndQuitReachesIt) {
  {
    Engine engine;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
    Application::SetSleepTimeout(Application::NeverSleep);
    EXPECT_EQ(Application::sleepTimeout(), -1);
    EXPECT_FALSE(Application::isQuitting());
    Application::Quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(Application::isQuitting());
  }
  // The first engine is gone by now. The same static calls must answer with the defaults of the
  // new one, which they would not do if the settings were kept outside the engine.
  Engine fresh;
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Application::sleepTimeout(), Application::SystemSetting);
}

}  // namespace
}  // namespace kestrel::testing
