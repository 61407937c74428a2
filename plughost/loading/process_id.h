// The running process's identifier, on either target.
#pragma once

namespace plughost {

int processId();

}  // namespace plughost
