#pragma once

namespace vq::batch {

// `velloran-quernel batch`: one movie per row of a table, as make makes it.

/// Runs the batch command; argv[0] is "batch", the table and the options follow. Returns the
/// exit status: 0 every row written, 1 some rows failed, 2 the table or the command line is
/// unusable (nothing written).
int RunBatchCommand(int argc, char** argv);

}  // namespace vq::batch
