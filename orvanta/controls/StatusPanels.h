#pragma once
// Where a drawing writes status texts: implemented by the status bar
// (TStatusBar) and by the tests. Qt-free.
#include <string>

class IStatusPanels {
 public:
  virtual ~IStatusPanels() = default;
  virtual void SetPanelText(int index, const std::string& utf8) = 0;
};
