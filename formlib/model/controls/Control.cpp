/*
 * Holds the state shared by all controls and passes changes on to the peer, the parent and the
 * derived class. Most setters go through SetDisplayed, which stores a differing value, runs a hook
 * and then updates the peer; placement and visibility also reach the parent. A control may exist
 * without a peer, and then positions are worked out through the chain of parents. Fonts flow from
 * parent to child for as long as the child follows its parent's font.
 */
#include "controls/Control.h"

#include "controls/ControlProperties.h"
#include "controls/WinControl.h"
#include "core/Backend.h"
#include "rtl/Saturated.h"

namespace formlib {

const ClassInfo& TControl::StaticClassType() {
  static const ClassInfo info(
      "TControl", &TComponent::StaticClassType(),
      {IntProperty<&TControl::SetLeft>("Left"), IntProperty<&TControl::SetTop>("Top"),
       IntProperty<&TControl::SetWidth>("Width"), IntProperty<&TControl::SetHeight>("Height"),
       BoolProperty<&TControl::SetVisible>("Visible"), PublishedCursor()});
  return info;
}

const ClassInfo& TGraphicControl::StaticClassType() {
  static const ClassInfo info("TGraphicControl", &TControl::StaticClassType(), {});
  return info;
}

namespace {

// One observer serves all controls; installing another replaces it.
HiddenControlObserver hidden_control_observer = nullptr;

// The parent as the control it is, so that its hooks are reached through TControl.
TControl& AsControl(TWinControl& parent) { return parent; }

// `point` moved by (dx, dy). The model keeps bounds of any size, so a control far off the screen
// gives a point beyond the range of int: it stops at the range's end instead of overflowing.
TPoint Moved(TPoint point, long long dx, long long dy) {
  // The sums are formed in long long, so 2147483647 + 10 is computed exactly and then stops at
  // 2147483647.
  return {Saturated(point.x + dx), Saturated(point.y + dy)};
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.SetOnChange(TNotifyEvent(&TControl::FontObjectChanged, this));
}

TControl::~TControl() {
  // Owned components go first, while this control's parent link and peer still exist. The parent
  // is then told before the peer is released.
  DestroyComponents();
  if (parent_) AsControl(*parent_).ChildRemoved(*this);
  peer_.reset();
}

// The old parent hears of the removal while parent_ still points to it, and the new one hears of
// the insertion once parent_ is set. The parent's font is copied before a peer is created, so a
// new peer starts from the final font. An existing peer is kept and told of the move; a control
// without one gets it here if the new parent already has a peer.
void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) AsControl(*parent_).ChildRemoved(*this);
  parent_ = parent;
  if (parent_) {
    AsControl(*parent_).ChildInserted(*this);
    if (parent_font_) CopyParentFont();
  }
  if (peer_) {
    NotifyPeer(ControlAspect::Parent);
  } else if (parent_ && parent_->Peer()) {
    CreatePeers();
  }
}

void SetHiddenControlObserver(HiddenControlObserver observer) {
  hidden_control_observer = observer;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // The order is hook, peer, parent. Bounds equal to the stored ones stop the whole chain.
  if (SetDisplayed(bounds_, TBounds{left, top, width, height}, ControlAspect::Bounds,
                   &TControl::BoundsChanged) &&
      parent_) {
    AsControl(*parent_).ChildPlaced(*this);
  }
}

void TControl::SetVisible(bool visible) {
  if (!SetDisplayed(visible_, visible, ControlAspect::Visible, &TControl::VisibleChanged)) return;
  if (parent_) AsControl(*parent_).ChildPlaced(*this);
  // Only a control that was showing can hold a press; a guide hidden again at every drag step
  // costs nothing.
  if (!visible && hidden_control_observer) hidden_control_observer(*this);
}

void TControl::SetText(std::string text) {
  SetDisplayed(text_, std::move(text), ControlAspect::Text, &TControl::TextChanged);
}

// Turning this on copies the parent's font at once; turning it off keeps the current font.
void TControl::SetParentFont(bool parent_font) {
  if (parent_font_ == parent_font) return;
  parent_font_ = parent_font;
  if (parent_font_) CopyParentFont();
}

void TControl::SetColor(TColor color) { SetDisplayed(color_, color, ControlAspect::Color); }

void TControl::SetCursor(TCursor cursor) { SetDisplayed(cursor_, cursor, ControlAspect::Cursor); }

// Walks from this control to the outermost parent, so a visible button on a hidden page gives
// false.
bool TControl::Showing() const {
  for (const TControl* shown = this; shown; shown = shown->Parent()) {
    if (!shown->Visible()) return false;
  }
  return true;
}

void TControl::SetHint(std::string hint) {
  SetDisplayed(hint_, std::move(hint), ControlAspect::Hint);
}

void TControl::SetDecorative(bool decorative) {
  SetDisplayed(decorative_, decorative, ControlAspect::State);
}

// The peer's answer wins. Without one the position is built up through the parents: if a form's
// client origin is (104, 80), a child at (10, 20) has its corner at (114, 100), and its own client
// offset is added to that.
TPoint TControl::ClientOrigin() const {
  if (peer_) return peer_->ClientOrigin();
  const TPoint offset = ClientOffset();
  return Moved(CornerOnScreen(), offset.x, offset.y);
}

TPoint TControl::CornerOnScreen() const {
  const TPoint corner{Left(), Top()};
  return parent_ ? parent_->ClientToScreen(corner) : corner;
}

TPoint TControl::ClientToScreen(TPoint point) const {
  const TPoint origin = ClientOrigin();
  return Moved(origin, point.x, point.y);
}

TPoint TControl::ScreenToClient(TPoint point) const {
  const TPoint origin = ClientOrigin();
  // Widened before the sign change, because the negative of the lowest int does not fit in an int.
  return Moved(point, -static_cast<long long>(origin.x), -static_cast<long long>(origin.y));
}

void TControl::CreatePeers() {
  // A control that already has a peer keeps it, so repeated calls do no harm to its state on
  // screen.
  if (!peer_) peer_ = CurrentBackend().CreatePeer(*this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  on_mouse_down_(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { on_mouse_move_(this, shift, x, y); }

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  on_mouse_up_(this, button, shift, x, y);
}

void TControl::Click() { on_click_(this); }

void TControl::NotifyPeer(ControlAspect aspect) {
  if (peer_) peer_->Update(aspect);
}

void TControl::FontObjectChanged(TObject*) {
  // A font change made directly on this control ends its following of the parent. A change that
  // arrives by CopyParentFont must not, which is what the flag tells apart.
  if (!copying_parent_font_) parent_font_ = false;
  NotifyPeer(ControlAspect::Font);
  FontChanged();
}

void TControl::FollowParentFont(TControl& child) {
  if (child.parent_font_) child.CopyParentFont();
}

void TControl::CopyParentFont() {
  if (!parent_) return;
  // Assign runs FontObjectChanged before it returns, so the flag has to be set around the call. If
  // the fonts are already equal, no handler runs.
  copying_parent_font_ = true;
  font_.Assign(parent_->Font());
  copying_parent_font_ = false;
}

}  // namespace formlib
