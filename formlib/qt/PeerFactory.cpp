#include "formlib/qt/PeerFactory.h"

#include "formlib/model/HintWindow.h"
#include "formlib/qt/ButtonPeer.h"
#include "formlib/qt/ChartPeer.h"
#include "formlib/qt/ComboBoxPeer.h"
#include "formlib/qt/EditPeer.h"
#include "formlib/qt/FormPeer.h"
#include "formlib/qt/GroupBoxPeer.h"
#include "formlib/qt/LabelPeer.h"
#include "formlib/qt/ListBoxPeer.h"
#include "formlib/qt/MemoPeer.h"
#include "formlib/qt/PageControlPeer.h"
#include "formlib/qt/PanelPeer.h"
#include "formlib/qt/RadioButtonPeer.h"
#include "formlib/qt/SpeedButtonPeer.h"
#include "formlib/qt/StatusBarPeer.h"
#include "formlib/qt/TabSheetPeer.h"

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
