#include "PeerFactory.h"

#include <type_traits>

#include "ButtonPeer.h"
#include "ChartPeer.h"
#include "ComboBoxPeer.h"
#include "EditPeer.h"
#include "FormPeer.h"
#include "GraphicPeer.h"
#include "GroupBoxPeer.h"
#include "LabelPeer.h"
#include "ListBoxPeer.h"
#include "ListViewPeer.h"
#include "MemoPeer.h"
#include "PageControlPeer.h"
#include "PanelPeer.h"
#include "RadioButtonPeer.h"
#include "SpeedButtonPeer.h"
#include "StatusBarPeer.h"
#include "TabSheetPeer.h"
#include "controls/HintWindow.h"
#include "core/ClassRegistry.h"

namespace formlib::qt {

namespace {

using MakePeer = std::unique_ptr<ControlPeer> (*)(TControl& control, MouseEventFilter& mouse);

// The peer of `control` with its whole state applied. A graphic control's peer owns no widget
// and takes no mouse input: its parent's widget receives it.
template <typename Peer>
std::unique_ptr<ControlPeer> Make(typename Peer::ControlType& control, MouseEventFilter& mouse) {
  if constexpr (std::is_base_of_v<GraphicPeer, Peer>) {
    return std::make_unique<Peer>(control);
  } else {
    auto peer = std::make_unique<Peer>(control, mouse);
    peer->Attach();
    return peer;
  }
}

// The registration of a peer class for the control class it names as its ControlType.
template <typename Peer>
ClassRegistry<MakePeer>::Entry Registered() {
  return {&Peer::ControlType::StaticClassType(), [](TControl& control, MouseEventFilter& mouse) {
            return Make<Peer>(static_cast<typename Peer::ControlType&>(control), mouse);
          }};
}

std::unique_ptr<ControlPeer> MakePlainPeer(TControl& control, MouseEventFilter& mouse) {
  auto peer = std::make_unique<WidgetPeer>(control, new QWidget, mouse, NativeMouse::Swallowed);
  peer->Attach();
  return peer;
}

// One line per peer class. A control class without a peer of its own gets the peer of its
// nearest registered ancestor, at the least the plain widget of TControl.
const ClassRegistry<MakePeer>& PeerClasses() {
  static const ClassRegistry<MakePeer> registry{
      {&TControl::StaticClassType(), &MakePlainPeer},
      {&THintWindow::StaticClassType(), nullptr},
      Registered<ButtonPeer>(),
      Registered<ChartPeer>(),
      Registered<ComboBoxPeer>(),
      Registered<EditPeer>(),
      Registered<FormPeer>(),
      Registered<GroupBoxPeer>(),
      Registered<LabelPeer>(),
      Registered<ListBoxPeer>(),
      Registered<ListViewPeer>(),
      Registered<MemoPeer>(),
      Registered<PageControlPeer>(),
      Registered<PanelPeer>(),
      Registered<RadioButtonPeer>(),
      Registered<SpeedButtonPeer>(),
      Registered<StatusBarPeer>(),
      Registered<TabSheetPeer>(),
  };
  return registry;
}

}  // namespace

std::unique_ptr<ControlPeer> CreateWidgetPeer(TControl& control, MouseEventFilter& mouse) {
  const MakePeer* make = PeerClasses().Find(control.ClassType());
  if (!make || !*make) return nullptr;
  return (*make)(control, mouse);
}

}  // namespace formlib::qt
