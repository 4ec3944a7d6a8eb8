#include "PeerFactory.h"

#include "ButtonPeer.h"
#include "ChartPeer.h"
#include "ComboBoxPeer.h"
#include "EditPeer.h"
#include "FormPeer.h"
#include "GroupBoxPeer.h"
#include "LabelPeer.h"
#include "ListBoxPeer.h"
#include "MemoPeer.h"
#include "PageControlPeer.h"
#include "PanelPeer.h"
#include "RadioButtonPeer.h"
#include "SpeedButtonPeer.h"
#include "StatusBarPeer.h"
#include "TabSheetPeer.h"
#include "controls/HintWindow.h"

namespace formlib::qt {

namespace {

template <typename Peer>
std::unique_ptr<WidgetPeer> PeerIfOfClass(TControl& control, MouseEventFilter& mouse) {
  auto* typed = dynamic_cast<typename Peer::ControlType*>(&control);
  return typed ? std::make_unique<Peer>(*typed, mouse) : nullptr;
}

template <typename... Peers>
std::unique_ptr<WidgetPeer> FirstPeerOfClass(TControl& control, MouseEventFilter& mouse) {
  std::unique_ptr<WidgetPeer> peer;
  ((peer = PeerIfOfClass<Peers>(control, mouse)) || ...);
  return peer;
}

}  // namespace

std::unique_ptr<ControlPeer> CreateWidgetPeer(TControl& control, MouseEventFilter& mouse) {
  if (dynamic_cast<THintWindow*>(&control)) return nullptr;
  std::unique_ptr<WidgetPeer> peer =
      FirstPeerOfClass<FormPeer, ButtonPeer, LabelPeer, PanelPeer, MemoPeer, PageControlPeer,
                       TabSheetPeer, GroupBoxPeer, RadioButtonPeer, ComboBoxPeer, ListBoxPeer,
                       EditPeer, SpeedButtonPeer, StatusBarPeer, ChartPeer>(control, mouse);
  if (!peer) {
    peer = std::make_unique<WidgetPeer>(control, new QWidget, mouse, NativeMouse::Swallowed);
  }
  peer->Attach();
  return peer;
}

}  // namespace formlib::qt
