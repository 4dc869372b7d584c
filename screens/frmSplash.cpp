// Stand-in for the frmSplash screen.
#include "screens/frmSplash.h"

#include "screens/Program.h"

namespace tulie {

frmSplash::frmSplash(Program& program) : Screen(program.screens(), Role::Result), program_(program) {
  setWindowTitle(QStringLiteral("Splash!"));
  resize(461, 308);
}

}  // namespace tulie
