// velloran-quernel: the wizard window, `make` for one build without a window, or `batch` for
// one build per row of a table.

#include "app/batch/batch_command.h"
#include "app/make_command.h"

#ifdef VQ_HAS_WINDOW
#include "app/open_window.h"
#endif

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "make") == 0)
    return vq::app::RunMakeCommand(argc - 1, argv + 1);
  if (argc > 1 && std::strcmp(argv[1], "batch") == 0)
    return vq::batch::RunBatchCommand(argc - 1, argv + 1);
#ifdef VQ_HAS_WINDOW
  if (argc == 1) return vq::app::OpenWindow(argc, argv);
#endif
  const bool asked =
      argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
  (asked ? std::cout : std::cerr)
      << "usage: velloran-quernel            open the wizard window\n"
         "       velloran-quernel make ...   build one movie; see velloran-quernel make --help\n"
         "       velloran-quernel batch ...  one movie per row of a table; see velloran-quernel "
         "batch --help\n";
  return asked ? 0 : 2;
}
