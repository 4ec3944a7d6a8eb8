#pragma once

// QtPopupMenuPeer: a TPopupMenu shown as a QMenu, built from the items at each Popup. The QMenu
// belongs to the window the user works in (InputWindow), which makes it that window's transient
// child: a Wayland compositor shows no popup without a parent window. The item the user triggers
// goes to DispatchMenuItemChosen.

#include <QMenu>
#include <QPointer>

#include "core/PopupMenuPeer.h"

namespace formlib {
class TPopupMenu;
}  // namespace formlib

namespace formlib::qt {

class InputWindow;

class QtPopupMenuPeer : public PopupMenuPeer {
 public:
  // `input_window` is the backend's and outlives the peer.
  QtPopupMenuPeer(TPopupMenu& menu, const InputWindow& input_window);
  ~QtPopupMenuPeer() override;
  QtPopupMenuPeer(const QtPopupMenuPeer&) = delete;
  QtPopupMenuPeer& operator=(const QtPopupMenuPeer&) = delete;

  void Popup(TPoint screen) override;
  void Close() override;

 private:
  TPopupMenu& menu_;
  const InputWindow& input_window_;
  QPointer<QMenu> shown_;  // deletes itself once hidden
};

}  // namespace formlib::qt
