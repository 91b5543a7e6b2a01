/*
 * Checks the rules that the UI widgets keep on their values and when they report a change. Each
 * test puts a widget under the fixture's canvas, binds its event by name to a UiReceiver on a
 * separate object, drives the widget through its setters and then reads both the kept value and
 * what the receiver recorded. The recorded lists matter as much as the values, since they show
 * which calls reported nothing. Later tests send the same rules through scene loading and cloning,
 * and check how canvases and inactive objects hide what is below them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "support/TestTypes.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/SceneLoader.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel::testing {

// Receives the UI's bound calls.
class UiReceiver : public Behaviour {
 public:
  // The bindings name their handlers by these strings, so a handler missing here could not be
  // reached through To.
  static void describe(TypeBuilder<UiReceiver>& t) {
    t.Base<Behaviour>();
    t.Method("Click", &UiReceiver::Click);
    t.Method("TakeFloat", &UiReceiver::TakeFloat);
    t.Method("TakeInt", &UiReceiver::TakeInt);
    t.Method("TakeText", &UiReceiver::TakeText);
    t.Method("TakeSlider", &UiReceiver::TakeSlider);
  }
  int clicks = 0;
  std::vector<float> floats;
  std::vector<int> ints;
  std::vector<std::string> texts;
  // Stays null until TakeSlider runs; it only points at the widget and does not own it.
  Slider* slider = nullptr;

  void Click() { ++clicks; }
  void TakeFloat(float v) { floats.push_back(v); }
  void TakeInt(int v) { ints.push_back(v); }
  void TakeText(std::string v) { texts.push_back(std::move(v)); }
  void TakeSlider(Slider* s) { slider = s; }
};
KESTREL_TEST_TYPE(UiReceiver);

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The engine is declared first because the objects and components after it are made from it, in
// declaration order.
struct UiFixture : ::testing::Test {
  Engine engine;
  GameObject& canvasObject = engine.CreateObject("Canvas");
  Canvas* canvas = canvasObject.AddComponent<Canvas>();
  GameObject& receiverObject = engine.CreateObject("Receiver");
  UiReceiver* receiver = receiverObject.AddComponent<UiReceiver>();

  template <class T>
  T* Widget(const char* name) {
    GameObject& o = engine.CreateObject(name);
    // Being a child of the canvas object makes the widget depend on that object's active state and
    // on the canvas being enabled.
    o.SetParent(&canvasObject);
    return o.AddComponent<T>();
  }
  // Gives a list with a single binding to the receiver. The receiver's object is not under the
  // canvas, so disabling or deactivating the canvas leaves it able to take calls, and a missing
  // call is then due to the widget.
  BindingList To(const char* method) {
    Binding b;
    b.target = &receiverObject;
    b.component = "UiReceiver";
    b.method = method;
    return {b};
  }
};

// Apart from the clickable case, each case switches off exactly one condition, so a failure points
// at one rule. PrintTo makes a failure show the case's name instead of its raw bytes.
struct PressCase {
  const char* name;
  bool interactable, objectActive, enabled, canvasEnabled;
  bool fires;
  friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonPress : public UiFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, FiresOnlyWhenThePlayerCouldClick) {
  const PressCase& c = GetParam();
  Button* button = Widget<Button>("Play");
  button->onClick = To("Click");
  button->interactable = c.interactable;
  button->SetEnabled(c.enabled);
  canvas->SetEnabled(c.canvasEnabled);
  canvasObject.SetActive(c.objectActive);  // the button's parent
  EXPECT_EQ(button->Press(), c.fires);
  // The return value and the handler must agree: a refused press returns false and also calls
  // nothing.
  EXPECT_EQ(receiver->clicks, c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, ButtonPress,
                         ::testing::Values(PressCase{"Clickable", true, true, true, true, true},
                                           PressCase{"NotInteractable", false, true, true, true, false},
                                           PressCase{"ParentInactive", true, false, true, true, false},
                                           PressCase{"ComponentDisabled", true, true, false, true, false},
                                           PressCase{"CanvasDisabled", true, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, FillAmountStaysWithinZeroAndOne) {
  Image* bar = Widget<Image>("Bar");
  // NaN needs a case of its own because every ordering comparison with it is false, so a plain
  // clamp can let it through; here it must become 0, while infinity is clamped to 1 like other
  // large values.
  const std::pair<float, float> cases[] = {{-0.5f, 0.f}, {0.25f, 0.25f}, {1.5f, 1.f}, {kNaN, 0.f}, {kInf, 1.f}};
  for (auto [given, kept] : cases) {
    bar->SetFillAmount(given);
    EXPECT_EQ(bar->fillAmount(), kept) << given;
  }
}

TEST_F(UiFixture, SliderClampsRoundsAndReportsChanges) {
  Slider* slider = Widget<Slider>("Sensitivity");
  // Bound before the range is set, so the recorded list also shows that setting the range reports
  // nothing.
  slider->onValueChanged = To("TakeFloat");
  slider->SetMinValue(1);
  slider->SetMaxValue(5);
  const std::pair<float, float> cases[] = {{3.25f, 3.25f}, {9.f, 5.f}, {-2.f, 1.f}, {kNaN, 1.f}};
  for (auto [given, kept] : cases) {
    slider->SetValue(given);
    EXPECT_EQ(slider->value(), kept) << given;
  }
  // 9 is reported as 5 and -2 as 1: handlers get the kept value, not the given one. NaN falls back
  // to the minimum, which the slider already held.
  EXPECT_EQ(receiver->floats, (std::vector<float>{3.25f, 5.f, 1.f}));  // the NaN changed nothing

  slider->SetValue(3.25f);
  // Switching to whole numbers rounds the value already held, 3.25 to 3, without waiting for the
  // next SetValue. Later values are rounded as they come, 4.6 to 5, which is the top of the range
  // and so 1 when normalized.
  slider->SetWholeNumbers(true);
  EXPECT_EQ(slider->value(), 3.f);
  slider->SetValue(4.6f);
  EXPECT_EQ(slider->value(), 5.f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.f);
}

TEST_F(UiFixture, AHandlerTakingAComponentReceivesTheSender) {
  Slider* slider = Widget<Slider>("Sensitivity");
  slider->onValueChanged = To("TakeSlider");
  // The value must really change here, since an unchanged one is not reported and the handler
  // would not run.
  slider->SetValue(0.5f);
  EXPECT_EQ(receiver->slider, slider);
}

TEST_F(UiFixture, InputFieldCutsAtTheLimitInCharacters) {
  InputField* field = Widget<InputField>("Name");
  field->onValueChanged = To("TakeText");
  field->onEndEdit = To("TakeText");
  field->SetCharacterLimit(4);
  const std::string euro = "\xE2\x82\xAC";  // three bytes, one character
  // The limit counts characters, not bytes: the third case keeps four characters in five bytes,
  // and the last keeps four in twelve. Cutting by bytes would split a character in the middle.
  const std::pair<std::string, std::string> cases[] = {{"abcdefgh", "abcd"},
                                                       {"ab", "ab"},
                                                       {"h\xC3\xA9llo", "h\xC3\xA9ll"},
                                                       {euro + euro + euro + euro + euro, euro + euro + euro + euro}};
  for (auto [typed, kept] : cases) {
    field->SetText(typed);
    EXPECT_EQ(field->text(), kept) << typed;
  }
  // Lowering the limit shortens the text already held, from four characters to two.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->text(), euro + euro);
  field->EndEdit();
  // Four reports come from the four SetText calls and one from EndEdit, so the cut made by the
  // lower limit was not reported.
  EXPECT_EQ(receiver->texts.size(), 5u);
  EXPECT_EQ(receiver->texts.back(), euro + euro);
  // A limit of zero means no limit, so all 50 characters stay.
  field->SetCharacterLimit(0);
  field->SetText(std::string(50, 'x'));
  EXPECT_EQ(field->text().size(), 50u);
}

TEST_F(UiFixture, DropdownKeepsItsValueAnIndexOfTheOptions) {
  Dropdown* dropdown = Widget<Dropdown>("Language");
  dropdown->onValueChanged = To("TakeInt");
  // Without options there is no valid index, so the value stays 0 with an empty caption, and
  // nothing is reported.
  dropdown->SetValue(3);
  EXPECT_EQ(dropdown->value(), 0);  // no options yet
  EXPECT_EQ(dropdown->captionText(), "");
  dropdown->SetOptions({"English", "Deutsch", "Espanol"});
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText(), "Espanol");
  dropdown->SetValue(-1);
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->SetOptions({"English"});
  dropdown->SetValue(1);
  // Only 7, kept as 2, and -1, kept as 0, changed the value. The last call asks for 1 with a
  // single option left, which is clamped to the 0 already held.
  EXPECT_EQ(receiver->ints, (std::vector<int>{2, 0}));
}

TEST_F(UiFixture, TextReportsRealChangesToItsObserver) {
  Text* label = Widget<Text>("Coins");
  std::vector<std::string> seen;
  engine.Module<UiEvents>().onTextChanged = [&](const Text& t) { seen.push_back(t.text()); };
  label->SetText("10");
  // Setting the same text again must not reach the observer, so three calls give two entries.
  label->SetText("10");
  label->SetText("20");
  EXPECT_EQ(seen, (std::vector<std::string>{"10", "20"}));
}

// Scene data is read in key order, so a value comes before "wholeNumbers" and after the
// range; the setters must still leave every widget consistent, in the loaded object and its clone.
TEST_F(UiFixture, SceneDataGoesThroughTheChecks) {
  // In key order the slider gets its range, then 7.4, and "wholeNumbers" rounds that to 7. The
  // character limit comes before the text, which is cut to "abc", and the options come before the
  // value, so 5 becomes 1, the last index. The fill amount of 4 is clamped to 1.
  const Json document = Json::parse(R"({"object": {"id": "panel", "name": "Panel", "components": [
      {"type": "Slider", "wholeNumbers": true, "value": 7.4, "minValue": 5, "maxValue": 10},
      {"type": "InputField", "text": "abcdef", "characterLimit": 3},
      {"type": "Dropdown", "value": 5, "options": ["a", "b"]},
      {"type": "Image", "fillAmount": 4}]}})");
  // The document refers to no other template, so the lookup can return an empty result.
  SceneLoader loader("panel.json", engine.assets(), [](const std::string&) { return TemplateResult{}; });
  std::unique_ptr<GameObject> prototype = loader.LoadTemplate(document);
  // The message reads the first error only when there is one, since the list may be empty.
  ASSERT_TRUE(prototype) << (loader.errors().empty() ? "" : loader.errors()[0].reason);
  GameObject* clone = engine.Instantiate(*prototype);
  for (const GameObject* o : {prototype.get(), clone}) {
    EXPECT_EQ(o->GetComponent<Slider>()->value(), 7.f);
    EXPECT_EQ(o->GetComponent<InputField>()->text(), "abc");
    EXPECT_EQ(o->GetComponent<Dropdown>()->value(), 1);
    EXPECT_EQ(o->GetComponent<Image>()->fillAmount(), 1.f);
  }
}

TEST_F(UiFixture, ShownMeansActiveUnderNoDisabledCanvas) {
  GameObject& inner = engine.CreateObject("Inner");
  inner.SetParent(&canvasObject);
  Canvas* nested = inner.AddComponent<Canvas>();
  GameObject& leaf = engine.CreateObject("Leaf");
  leaf.SetParent(&inner);
  // Each cause is undone before the next is tried, so every false below comes from one thing
  // alone: the nested canvas, the outer canvas, or an inactive parent.
  EXPECT_TRUE(Canvas::IsShown(leaf));
  nested->SetEnabled(false);
  EXPECT_FALSE(Canvas::IsShown(leaf));
  // A disabled canvas hides what lies below it, not the canvas object above it.
  EXPECT_TRUE(Canvas::IsShown(canvasObject));
  nested->SetEnabled(true);
  canvas->SetEnabled(false);
  EXPECT_FALSE(Canvas::IsShown(leaf));
  canvas->SetEnabled(true);
  inner.SetActive(false);
  EXPECT_FALSE(Canvas::IsShown(leaf));
}

}  // namespace
}  // namespace kestrel::testing
