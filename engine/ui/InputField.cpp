/*
 * Holds the text as UTF-8 and decodes it to code points for each edit, so that the caret and the
 * anchor index the same units. The selection is the span between those two, in either order, and
 * it is empty when they are equal. While focused, UiUpdate turns keys into edits, which pass
 * through ReplaceText to SetText, where the limit, the clamping and the change event are applied.
 * Setters leave the widgets alone; RefreshVisuals copies the state to the label, placeholder,
 * caret and highlight at the end of each UiUpdate.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// One full blink: the caret shows for the first half, 0.53 seconds, and hides for the second.
constexpr float kBlinkPeriodSeconds = 1.06f;

// Cuts whole code points, never the middle of a UTF-8 sequence. A limit of zero or below leaves
// the text as it is.
std::u32string Limited(std::u32string codepoints, int limit) {
  if (limit > 0 && codepoints.size() > static_cast<size_t>(limit)) {
    codepoints.resize(static_cast<size_t>(limit));
  }
  return codepoints;
}

}  // namespace

// Compares after cutting, so text that differs only beyond the limit raises no event. The caret
// and anchor are clamped before the event, so handlers see positions that fit the new text.
void InputField::SetText(std::string text) {
  const std::string limited = EncodeUtf8(Limited(DecodeUtf8(text), characterLimit));
  if (limited == text_) {
    return;
  }
  text_ = limited;
  const size_t length = DecodeUtf8(text_).size();
  caret_ = std::min(caret_, length);
  anchor_ = std::min(anchor_, length);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = EncodeUtf8(Limited(DecodeUtf8(text), characterLimit));
  const size_t length = DecodeUtf8(text_).size();
  caret_ = std::min(caret_, length);
  anchor_ = std::min(anchor_, length);
}

// The early return keeps a second click from moving the caret or dropping the selection. A new
// focus starts with the caret at the end and nothing selected.
void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) {
    return;
  }
  focused_ = true;
  caret_ = anchor_ = DecodeUtf8(text_).size();
  blinkSeconds_ = 0.0f;
  Input::Of(world()).SetTextInputActive(true);
}

// Can be reached from a key, a deselect, a disable or a loss of interactability; the focus check
// makes onEndEdit fire once per focus. The flag is cleared before the event, so a handler that
// calls this again returns at once.
void InputField::DeactivateInputField() {
  if (!focused_) {
    return;
  }
  focused_ = false;
  anchor_ = caret_;
  Input::Of(world()).SetTextInputActive(false);
  onEndEdit.Invoke(text_);
}

void InputField::SetSelection(size_t anchor, size_t caret) {
  const size_t length = DecodeUtf8(text_).size();
  anchor_ = std::min(anchor, length);
  caret_ = std::min(caret, length);
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
  ActivateInputField();
}

void InputField::OnDeselect() {
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::ReplaceText(std::u32string codepoints) {
  SetText(EncodeUtf8(codepoints));
  blinkSeconds_ = 0.0f;
}

// Moves the caret to the start of the span before the text shrinks, so the clamping in SetText has
// nothing to correct. With an empty span the text stays equal and no change event is raised.
void InputField::EraseSelection() {
  std::u32string codepoints = DecodeUtf8(text_);
  const size_t from = std::min(anchor_, caret_);
  const size_t to = std::max(anchor_, caret_);
  codepoints.erase(from, to - from);
  caret_ = anchor_ = from;
  ReplaceText(std::move(codepoints));
}

// Control codes such as tab, newline and DEL are dropped first. If nothing printable is left the
// selection survives, which matters because HandleKeys calls this on every focused update.
void InputField::Insert(const std::u32string& typed) {
  std::u32string printable;
  for (char32_t codepoint : typed) {
    if (codepoint >= 0x20 && codepoint != 0x7F) {
      printable.push_back(codepoint);
    }
  }
  if (printable.empty()) {
    return;
  }
  // Erasing first frees room under the limit. It is an edit of its own, so replacing a selection
  // can raise onValueChanged twice.
  if (anchor_ != caret_) {
    EraseSelection();
  }
  std::u32string codepoints = DecodeUtf8(text_);
  // Typed text is cut to the room left, rather than the tail of the whole text being lost: with a
  // limit of 10 and 8 present, typing 5 inserts 2. The inner minimum keeps the unsigned
  // subtraction from wrapping when the text is already longer than the limit.
  if (characterLimit > 0) {
    const size_t room = static_cast<size_t>(characterLimit) -
                        std::min(codepoints.size(), static_cast<size_t>(characterLimit));
    printable.resize(std::min(printable.size(), room));
  }
  codepoints.insert(caret_, printable);
  caret_ = anchor_ = caret_ + printable.size();
  ReplaceText(std::move(codepoints));
}

void InputField::HandleKeys() {
  const Input& input = Input::Of(world());
  const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
  const bool control = input.GetKey(KeyCode::LeftCtrl) || input.GetKey(KeyCode::RightCtrl);
  const size_t length = DecodeUtf8(text_).size();
  // Without Shift the anchor follows the caret and the selection collapses; with Shift it stays
  // and the selection grows or shrinks. Resetting the blink keeps the caret visible while it
  // moves.
  const auto moveCaret = [&](size_t to) {
    caret_ = to;
    if (!shift) {
      anchor_ = to;
    }
    blinkSeconds_ = 0.0f;
  };
  if (control && input.GetKeyDown(KeyCode::A)) {
    anchor_ = 0;
    caret_ = length;
  }
  if (input.GetKeyDown(KeyCode::Left)) {
    // Without Shift, an existing selection collapses to its left end instead of stepping: anchor 2
    // and caret 5 give 2, not 4. The Right key mirrors this with the right end.
    moveCaret(anchor_ != caret_ && !shift ? std::min(anchor_, caret_)
              : caret_ > 0                ? caret_ - 1
                                          : 0);
  }
  if (input.GetKeyDown(KeyCode::Right)) {
    moveCaret(anchor_ != caret_ && !shift ? std::max(anchor_, caret_)
                                          : std::min(length, caret_ + 1));
  }
  if (input.GetKeyDown(KeyCode::Home)) {
    moveCaret(0);
  }
  if (input.GetKeyDown(KeyCode::End)) {
    moveCaret(length);
  }
  if (input.GetKeyDown(KeyCode::Backspace)) {
    // With nothing selected, the neighbouring code point is selected and then erased, so both
    // deletion keys share EraseSelection. At the start of the text the span stays empty and
    // nothing changes.
    if (anchor_ == caret_ && caret_ > 0) {
      anchor_ = caret_ - 1;
    }
    EraseSelection();
  }
  if (input.GetKeyDown(KeyCode::Delete)) {
    if (anchor_ == caret_ && caret_ < length) {
      anchor_ = caret_ + 1;
    }
    EraseSelection();
  }
  Insert(DecodeUtf8(input.inputString()));
  // Checked after the insertion, so characters typed in the same update are part of the text that
  // onEndEdit reports.
  if (input.GetKeyDown(KeyCode::Enter) || input.GetKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
  }
}

// Focus is dropped before keys are read, so a field that has become non-interactable takes no
// further input.
void InputField::UiUpdate(float unscaledDeltaSeconds) {
  Selectable::UiUpdate(unscaledDeltaSeconds);
  if (focused_ && !IsInteractable()) {
    DeactivateInputField();
  }
  if (focused_) {
    HandleKeys();
    blinkSeconds_ = std::fmod(blinkSeconds_ + unscaledDeltaSeconds, kBlinkPeriodSeconds);
  }
  RefreshVisuals();
}

// The label gets its text before CaretAt is asked for positions, so they are measured on the
// current string. The placeholder is handled before the early return, and so works without a label
// or caret.
void InputField::RefreshVisuals() {
  Text* label = textComponent.Get();
  if (label != nullptr) {
    label->text = text_;
  }
  if (Graphic* hint = placeholder.Get()) {
    hint->node().SetActive(text_.empty());
  }
  RectTransform* caret = caretRect.Get();
  RectTransform* selection = selectionRect.Get();
  if (label == nullptr || (caret == nullptr && selection == nullptr)) {
    return;
  }
  const auto* labelRect = label->GetComponent<RectTransform>();
  const Canvas* owner = labelRect != nullptr ? labelRect->canvas() : nullptr;
  if (labelRect == nullptr) {
    return;
  }
  const UiRect area = labelRect->rect();
  const float pixelsPerUnit = owner != nullptr ? owner->scale() : 1.0f;
  const Text::CaretPlace at = label->CaretAt(caret_, area, pixelsPerUnit);
  const Text::CaretPlace from = label->CaretAt(anchor_, area, pixelsPerUnit);
  const auto place = [&](RectTransform& target, Vector2 bottomLeft, Vector2 size) {
    // The caret and the highlight may sit anywhere in the tree: go through the canvas.
    const auto* parentRect = target.node().parent() != nullptr
                                 ? target.node().parent()->GetComponent<RectTransform>()
                                 : nullptr;
    Vector2 point = labelRect->LocalToCanvas(bottomLeft);
    if (parentRect != nullptr) {
      point = parentRect->CanvasToLocal(point);
      const UiRect parentArea = parentRect->rect();
      point -= parentArea.min();
    }
    // With both anchors and the pivot at the lower-left corner, anchoredPosition is the offset
    // from the parent's lower-left corner. That is why the parent's minimum was subtracted: a
    // point at (10, 0) in a parent starting at (-50, -20) becomes (60, 20).
    target.anchorMin = target.anchorMax = {0.0f, 0.0f};
    target.pivot = {0.0f, 0.0f};
    target.anchoredPosition = point;
    target.sizeDelta = size;
  };
  const bool blinkOn = blinkSeconds_ < kBlinkPeriodSeconds * 0.5f;
  if (caret != nullptr) {
    caret->node().SetActive(focused_ && blinkOn && anchor_ == caret_);
    place(*caret, at.bottom, {2.0f, at.height});
  }
  if (selection != nullptr) {
    selection->node().SetActive(focused_ && anchor_ != caret_);
    // The anchor may lie on either side of the caret, so the ends are sorted to keep the width
    // from going negative.
    const float left = std::min(at.bottom.x, from.bottom.x);
    const float right = std::max(at.bottom.x, from.bottom.x);
    place(*selection, {left, at.bottom.y}, {right - left, at.height});
  }
}

}  // namespace engine
