/*
 * Walks the object trees of the loaded scenes and turns their UI components into shapes on an
 * ImGui draw list. Draw resets the frame's records and starts DrawObject at every root; DrawObject
 * places an object inside its parent's rectangle, hands it to DrawParts once a canvas has been met
 * above it, and then descends to the children. DrawParts paints and also appends controls to
 * controls_ in painting order, which the lookups ControlAt and ButtonNamed depend on. Those
 * lookups return pointers into controls_, so a result must not be kept past the next Draw.
 */
#include "window/UiRenderer.h"

#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RawImage.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/kits/HitTarget.h"
#include "window/Palette.h"

namespace kestrel {

namespace {

constexpr float kBorder = 2.f;
constexpr Color kControlFrame{0.10f, 0.12f, 0.16f, 0.85f};
constexpr Color kHover{1.f, 1.f, 1.f, 0.18f};
constexpr Color kTrack{0.15f, 0.17f, 0.22f, 0.9f};
constexpr Color kFill{0.95f, 0.70f, 0.20f, 1.f};
constexpr Color kFieldBackground{1.f, 1.f, 1.f, 0.92f};
constexpr Color kFieldText{0.1f, 0.1f, 0.1f, 1.f};
constexpr Color kCaption{0.15f, 0.15f, 0.18f, 1.f};
constexpr float kCaptionPixels = 16.f;

// alphaScale fades a colour without a second constant: the control frame's alpha of 0.85 drawn at
// 0.4 comes out as 0.34.
ImU32 ToImColour(const Color& c, float alphaScale = 1.f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaScale));
}

ImVec2 Im(glm::vec2 v) { return {v.x, v.y}; }

// Multiplies channel by channel, so white leaves the other colour as it is and a grey darkens it.
Color Tinted(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Label(ImDrawList& draw, std::string_view text, const ScreenRect& rect, float pixels, const Color& color) {
  if (text.empty() || pixels <= 0) return;
  ImFont* font = ImGui::GetFont();
  // At least one font size of width is kept, so a very narrow rectangle still gets a positive wrap
  // width.
  const float wrap = std::max(rect.size.x, pixels);
  const ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, wrap, text.data(), text.data() + text.size());
  // Text larger than the rectangle spills over equally on both sides. The corner is floored below
  // so that glyphs start on whole pixels.
  const glm::vec2 at = rect.center() - glm::vec2(size.x, size.y) * 0.5f;
  draw.AddText(font, pixels, ImVec2(std::floor(at.x), std::floor(at.y)), ToImColour(color), text.data(),
               text.data() + text.size(), wrap);
}

// "BtnMainMenu" is shown as "MainMenu".
std::string_view Caption(std::string_view name) {
  // The length test keeps a name that is just "Btn" from becoming an empty caption.
  return name.size() > 3 && name.substr(0, 3) == "Btn" ? name.substr(3) : name;
}

// The part of a filled image that shows.
ScreenRect FilledPart(const Image& image, const ScreenRect& rect) {
  if (image.type != ImageType::Filled) return rect;
  ScreenRect part = rect;
  if (image.fillMethod == FillMethod::Vertical) {
    // A vertical fill rises from the bottom edge, and y grows downwards: a bar from y 50 to 150
    // filled to 0.25 is 25 high and starts at y 125. Every other fill method is cut from the
    // right.
    part.size.y = rect.size.y * image.fillAmount();
    part.min.y = rect.max().y - part.size.y;
  } else {
    part.size.x = rect.size.x * image.fillAmount();
  }
  return part;
}

void Box(ImDrawList& draw, const ScreenRect& rect, const Color& color) {
  if (color.a <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
  draw.AddRectFilled(Im(rect.min), Im(rect.max()), ToImColour(color));
}

void Outline(ImDrawList& draw, const ScreenRect& rect, float alpha) {
  draw.AddRect(Im(rect.min), Im(rect.max()), ToImColour(kControlFrame, alpha), 0.f, 0, kBorder);
}

}  // namespace

void UiRenderer::Draw(Engine& engine, glm::vec2 screen, glm::vec2 mouse, ImDrawList& draw) {
  // Clearing keeps the vector's capacity, so later frames can reuse the storage.
  controls_.clear();
  drawnObjects_ = 0;
  const Frame frame{&draw, RectLayout::ScaleFor(screen), mouse};
  const ScreenRect whole{{0.f, 0.f}, screen};
  // Roots are laid out against the whole screen and start outside a canvas, so nothing is painted
  // until a canvas is found on the way down.
  for (Scene* scene : engine.loadedScenes())
    for (const auto& root : scene->roots()) DrawObject(*root, whole, false, frame);
}

void UiRenderer::DrawObject(GameObject& object, const ScreenRect& parent, bool underCanvas, const Frame& frame) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    // Returning here drops the whole subtree, including canvases nested in it.
    if (!canvas->enabled() || HitTarget::CarriedByBody(object)) return;
    underCanvas = true;
  }
  const ScreenRect rect = RectLayout::PlaceObject(object, parent, frame.scale);
  // An object is painted before its children, which puts them on top and later in controls_.
  if (underCanvas) DrawParts(object, rect, frame);

  const ScrollRect* scroll = underCanvas ? object.GetComponent<ScrollRect>() : nullptr;
  if (!scroll || !scroll->isActiveAndEnabled()) {
    for (const auto& child : object.children()) DrawObject(*child, rect, underCanvas, frame);
    return;
  }
  // A scroll view shows its content through its own rectangle, moved by its position.
  frame.draw->PushClipRect(Im(rect.min), Im(rect.max()), true);
  for (const auto& child : object.children()) {
    glm::vec2 moved(0.f);
    // Only a direct child that is the view's content is shifted; its siblings stay where the
    // layout puts them.
    if (scroll->content && &scroll->content->gameObject() == child.get()) {
      // The content is placed once to learn where it would lie unscrolled. The difference to its
      // scrolled place then moves the parent rectangle passed down, size unchanged, so that the
      // child's own placement carries the shift.
      const ScreenRect placed = RectLayout::PlaceObject(*child, rect, frame.scale);
      moved = ScrolledContent(*scroll, rect, placed).min - placed.min;
    }
    DrawObject(*child, {rect.min + moved, rect.size}, true, frame);
  }
  frame.draw->PopClipRect();
}

// Spare is how far the content outgrows the view. Content 300 high in a view 100 high has 200 to
// spare: position 1 puts its top at the view's top, 0.25 puts it 150 above and 0 puts it 200
// above. Content that fits has no spare and sits at the view's corner. An axis that does not
// scroll keeps its laid-out coordinate.
ScreenRect UiRenderer::ScrolledContent(const ScrollRect& scroll, const ScreenRect& view,
                                       const ScreenRect& content) const {
  ScreenRect moved = content;
  const glm::vec2 spare = glm::max(content.size - view.size, glm::vec2(0.f));
  const glm::vec2 position = scroll.normalizedPosition();
  if (scroll.horizontal) moved.min.x = view.min.x - spare.x * position.x;
  // A vertical position of 1 shows the top of the content.
  if (scroll.vertical) moved.min.y = view.min.y - spare.y * (1.f - position.y);
  return moved;
}

// The order of the blocks is the painting order when one object has several components. Such an
// object still counts once, through the drawn flag.
void UiRenderer::DrawParts(GameObject& object, const ScreenRect& rect, const Frame& frame) {
  ImDrawList& draw = *frame.draw;
  bool drawn = false;
  const Button* button = object.GetComponent<Button>();
  // An object without a button counts as usable, so that its image is not dimmed.
  const bool usable = !button || (button->enabled() && button->interactable);
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
    const Color tint = Tinted(Palette::SpriteColour(image->activeSprite().get()), image->color);
    Box(draw, FilledPart(*image, rect), usable ? tint : Tinted(tint, {0.6f, 0.6f, 0.6f, 0.8f}));
    drawn = true;
  }
  if (const RawImage* raw = object.GetComponent<RawImage>(); raw && raw->enabled()) {
    Box(draw, rect, Tinted(Palette::SpriteColour(raw->texture.get()), raw->color));
    drawn = true;
  }
  if (button && button->enabled()) {
    Outline(draw, rect, usable ? 1.f : 0.4f);
    // A button with no caption of its own is known by its name.
    if (!object.GetComponentInChildren<Text>(true))
      Label(draw, Caption(object.name), rect, kCaptionPixels * frame.scale, kCaption);
    // The hover veil is painted after the button's own caption and lightens it too.
    if (usable && rect.Contains(frame.mouse)) Box(draw, rect, kHover);
    controls_.push_back({&object, rect, ControlKind::Button});
    drawn = true;
  }
  if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) {
    // A slider 40 high gets a track 12 thick and a knob of radius 12; below about 13 high the
    // minimum of 4 applies.
    const float thickness = std::max(4.f, rect.size.y * 0.3f);
    const ScreenRect track{{rect.min.x, rect.center().y - thickness * 0.5f}, {rect.size.x, thickness}};
    Box(draw, track, kTrack);
    Box(draw, {track.min, {track.size.x * slider->normalizedValue(), track.size.y}}, kFill);
    const float x = track.min.x + track.size.x * slider->normalizedValue();
    draw.AddCircleFilled(ImVec2(x, rect.center().y), thickness, ToImColour(Color::White()));
    // A slider that is not interactable is still painted, but no click can find it.
    if (slider->interactable) controls_.push_back({&object, rect, ControlKind::Slider});
    drawn = true;
  }
  if (const Dropdown* dropdown = object.GetComponent<Dropdown>(); dropdown && dropdown->enabled()) {
    Box(draw, rect, kFieldBackground);
    Outline(draw, rect, 1.f);
    const auto& options = dropdown->options();
    const int value = dropdown->value();
    // The sign is tested before the cast, since a negative value would turn into a huge index. An
    // empty list shows just the box.
    if (value >= 0 && static_cast<std::size_t>(value) < options.size())
      Label(draw, options[static_cast<std::size_t>(value)], rect, rect.size.y * 0.5f, kFieldText);
    if (dropdown->interactable) controls_.push_back({&object, rect, ControlKind::Dropdown});
    drawn = true;
  }
  if (const InputField* field = object.GetComponent<InputField>(); field && field->enabled()) {
    Box(draw, rect, kFieldBackground);
    Outline(draw, rect, 1.f);
    // The height already includes the frame's scale, so this size must not be scaled again, unlike
    // a font size below.
    Label(draw, field->text(), rect, rect.size.y * 0.5f, kFieldText);
    if (field->interactable) controls_.push_back({&object, rect, ControlKind::InputField});
    drawn = true;
  }
  if (const Text* text = object.GetComponent<Text>(); text && text->enabled()) {
    Label(draw, text->text(), rect, static_cast<float>(text->fontSize) * frame.scale, text->color);
    drawn = true;
  }
  if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
    Outline(draw, rect, 0.6f);
    drawn = true;
  }
  if (drawn) ++drawnObjects_;
}

const UiRenderer::Control* UiRenderer::ControlAt(glm::vec2 point) const {
  // Searched from the last painted to the first, so where controls overlap the one on top wins.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (it->rect.Contains(point)) return &*it;
  return nullptr;
}

}  // namespace kestrel

namespace kestrel {

const UiRenderer::Control* UiRenderer::ButtonNamed(std::string_view objectName) const {
  // Searched in painting order, so of several buttons sharing a name the first painted is
  // returned.
  for (const Control& control : controls_)
    if (control.kind == ControlKind::Button && control.object->name == objectName) return &control;
  return nullptr;
}

}  // namespace kestrel
