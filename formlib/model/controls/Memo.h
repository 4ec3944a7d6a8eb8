#pragma once

#include "controls/WinControl.h"
#include "core/Strings.h"

namespace formlib {

// TMemo: a multi-line text box; its text is its list of lines.
class TMemo : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit TMemo(TComponent* owner);

  TStrings& Lines() { return lines_; }
  const TStrings& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines) { lines_.SetItems(std::move(lines)); }

 private:
  void LinesChanged(TObject* sender);

  TStrings lines_;
};

}  // namespace formlib
