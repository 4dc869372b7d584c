// Stand-in for the frmWin screen: the right caption and size, no controls yet.
#pragma once

#include "screens/Screen.h"

namespace tulie {

class Program;

class frmWin : public Screen {
  Q_OBJECT

 public:
  explicit frmWin(Program& program);

 private:
  Program& program_;
};

}  // namespace tulie
