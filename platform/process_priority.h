#pragma once

namespace Bavolta::Platform {

// Lowers every thread of this process to the lowest scheduling priority (nice 19), so a long
// computation yields to everything else on the machine. A refusal by the system is ignored.
void SetProcessIdlePriority();

// Puts every thread of this process back to normal priority (nice 0). Raising a priority may
// need privileges; where the system refuses, the threads stay as they are.
void SetProcessNormalPriority();

}  // namespace Bavolta::Platform
