// Stand-in for the frmMenu screen: the right caption and size, no controls yet.
#pragma once

#include "screens/Screen.h"

namespace tulie {

class Program;

class frmMenu : public Screen {
  Q_OBJECT

 public:
  explicit frmMenu(Program& program);

 private:
  Program& program_;
};

}  // namespace tulie
