// Stand-in for the frmStart screen.
#include "screens/frmStart.h"

#include "screens/Program.h"

namespace tulie {

frmStart::frmStart(Program& program) : Screen(program.screens()), program_(program) {
  setWindowTitle(QStringLiteral("Tulie"));
  resize(639, 479);
}

}  // namespace tulie
