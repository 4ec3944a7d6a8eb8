/*
 * Publishes the memo's properties and ties its list of lines to the peer. The constructor hooks
 * the list's change event, so changes made through Lines() or SetLines reach LinesChanged, which
 * reports new content to the peer.
 */
#include "controls/Memo.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"

namespace formlib {

const ClassInfo& TMemo::StaticClassType() {
  static const ClassInfo info(
      "TMemo", &TWinControl::StaticClassType(),
      {PublishedColor(), PublishedFont(), PublishedParentFont(),
       TextListProperty<&TMemo::SetLines>("Lines"), PublishedOnClick(), PublishedOnMouseDown(),
       PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TMemo(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TMemo::StaticClassType);

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  lines_.SetOnChange(TNotifyEvent(&TMemo::LinesChanged, this));
}

void TMemo::LinesChanged(TObject*) { NotifyPeer(ControlAspect::Content); }

}  // namespace formlib
