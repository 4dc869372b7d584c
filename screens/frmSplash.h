// Stand-in for the frmSplash screen: the right caption and size, no controls yet.
#pragma once

#include "screens/Screen.h"

namespace tulie {

class Program;

class frmSplash : public Screen {
  Q_OBJECT

 public:
  explicit frmSplash(Program& program);

 private:
  Program& program_;
};

}  // namespace tulie
