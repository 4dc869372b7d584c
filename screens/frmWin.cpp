// Stand-in for the frmWin screen.
#include "screens/frmWin.h"

#include "screens/Program.h"

namespace tulie {

frmWin::frmWin(Program& program) : Screen(program.screens(), Role::Result), program_(program) {
  setWindowTitle(QStringLiteral("You Win!"));
  resize(461, 306);
}

}  // namespace tulie
