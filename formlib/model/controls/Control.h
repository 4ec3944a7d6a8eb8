#pragma once

// TControl: a component that is shown on a form. Its parent (who shows it) is independent of
// its owner (who frees it). Every property lives here; a setter stores the new value first and
// then tells the peer, if the control has one. Values the screen cannot show (a negative width)
// are kept: the peer clamps what it draws, the model never does.

#include <memory>
#include <string>
#include <utility>

#include "controls/Font.h"
#include "core/Component.h"
#include "core/ControlPeer.h"
#include "core/Event.h"
#include "core/StoreChanged.h"

namespace formlib {

class TWinControl;

class TControl : public TComponent {
  FORMLIB_CLASS_INFO

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  void SetBounds(int left, int top, int width, int height);
  virtual int ClientWidth() const { return Width(); }
  virtual int ClientHeight() const { return Height(); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Whether the control shows: it and every control it stands in are visible (a tab page
  // switched away is not).
  bool Showing() const;

  // The control's text: what Caption or Text shows, depending on the class.
  const std::string& Caption() const { return text_; }
  void SetCaption(std::string text) { SetText(std::move(text)); }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool parent_font);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // The short help the screen shows while the pointer rests on the control, and assistive
  // technology reads as its description; empty for none.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  // A control drawn for the eye alone (a grab handle, a guide line): assistive technology
  // leaves it out, as a screen reader user has nothing to do with it.
  bool Decorative() const { return decorative_; }
  void SetDecorative(bool decorative);

  const TNotifyEvent& OnClick() const { return on_click_; }
  void SetOnClick(TNotifyEvent handler) { on_click_ = std::move(handler); }
  const TMouseEvent& OnMouseDown() const { return on_mouse_down_; }
  void SetOnMouseDown(TMouseEvent handler) { on_mouse_down_ = std::move(handler); }
  const TMouseMoveEvent& OnMouseMove() const { return on_mouse_move_; }
  void SetOnMouseMove(TMouseMoveEvent handler) { on_mouse_move_ = std::move(handler); }
  const TMouseEvent& OnMouseUp() const { return on_mouse_up_; }
  void SetOnMouseUp(TMouseEvent handler) { on_mouse_up_ = std::move(handler); }

  // Coordinates: a control's client point to the screen and back.
  TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;
  // The screen position of the control's top-left corner, reckoned by the model through its
  // parent's client origin: what a control without a widget of its own is placed by.
  TPoint CornerOnScreen() const;

  ControlPeer* Peer() const { return peer_.get(); }
  // Gives this control (and, for containers, its children) a peer from the current backend.
  virtual void CreatePeers();

 protected:
  // Input as the input door delivers it, in this control's client coordinates; nothing else
  // calls them, so that capture, press and click stay in step.
  friend class InputDoor;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Click();

  // Compare, store, notify: the one way a setter changes state the screen shows. Stores `value`
  // in `field` when it differs, runs the derived class's hook `changed`, if any, and tells the
  // peer once. False when the value was already there.
  template <class T>
  bool SetDisplayed(T& field, T value, ControlAspect aspect,
                    void (TControl::*changed)() = nullptr) {
    if (!StoreChanged(field, std::move(value))) return false;
    if (changed) (this->*changed)();
    NotifyPeer(aspect);
    return true;
  }
  // For changes that are no single stored value (a list's entries, a loaded picture).
  void NotifyPeer(ControlAspect aspect);
  // Hooks for classes that react to a change after the model holds it.
  virtual void VisibleChanged() {}
  virtual void BoundsChanged() {}
  virtual void FontChanged() {}
  virtual void TextChanged() {}
  // The client area's offset inside the control's outer rectangle (a form's frame).
  virtual TPoint ClientOffset() const { return {}; }

  // Hooks of a container: `child` has just taken this control as its parent, or is leaving it.
  virtual void ChildInserted(TControl&) {}
  virtual void ChildRemoved(TControl&) {}
  // Hook of a container: `child` moved, was resized, shown or hidden.
  virtual void ChildPlaced(TControl&) {}
  // For a container: `child` takes the container's font again if it follows it (ParentFont).
  static void FollowParentFont(TControl& child);
  // For a container that goes away before `child`: the child is left without a parent.
  static void Orphan(TControl& child) { child.parent_ = nullptr; }

 private:
  void FontObjectChanged(TObject* sender);
  void CopyParentFont();

  TWinControl* parent_ = nullptr;
  TBounds bounds_;
  bool visible_ = true;
  std::string text_;
  TFont font_;
  bool parent_font_ = true;
  bool copying_parent_font_ = false;
  TColor color_ = clBtnFace;
  TCursor cursor_ = crDefault;
  bool decorative_ = false;
  std::string hint_;
  TNotifyEvent on_click_;
  TMouseEvent on_mouse_down_;
  TMouseMoveEvent on_mouse_move_;
  TMouseEvent on_mouse_up_;
  std::unique_ptr<ControlPeer> peer_;
};

// A control without a window of its own on the original platform (labels, speed buttons).
// Told of each control the program hides. Input dispatch, which sits above the controls, installs
// it to end a press that the hidden control or a control inside it holds; null for none.
using HiddenControlObserver = void (*)(const TControl& control);
void SetHiddenControlObserver(HiddenControlObserver observer);

class TGraphicControl : public TControl {
  FORMLIB_CLASS_INFO

 public:
  using TControl::TControl;
};

}  // namespace formlib
