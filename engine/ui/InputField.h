#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text field. A click focuses it, which asks the platform for text input (the
// on-screen keyboard on phones); typed text goes in at the caret, replacing any selection;
// Backspace, Delete, the arrows (with Shift to select), Home, End and Ctrl+A edit as usual;
// Enter, Escape or a press elsewhere ends the edit. The placeholder shows while it is empty.
// Positions (caret, selection) count code points, not bytes.
class InputField : public Selectable {
 public:
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  Handle<RectTransform> caretRect;      // a thin image the field moves to the caret
  Handle<RectTransform> selectionRect;  // a highlight the field stretches over the selection
  int characterLimit = 0;               // code points; 0 for no limit

  EventList<const std::string&> onValueChanged;
  EventList<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when it changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  size_t caretPosition() const { return caret_; }
  size_t selectionAnchor() const { return anchor_; }
  void SetSelection(size_t anchor, size_t caret);

  void OnPointerClick(const PointerEvent& event) override;
  void OnDeselect() override;
  void UiUpdate(float unscaledDeltaSeconds) override;

 protected:
  void OnDisable() override;

 private:
  void HandleKeys();
  void Insert(const std::u32string& typed);
  void EraseSelection();
  void ReplaceText(std::u32string codepoints);
  void RefreshVisuals();

  std::string text_;
  bool focused_ = false;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  float blinkSeconds_ = 0.0f;  // unscaled, since the caret last moved
};

}  // namespace engine
