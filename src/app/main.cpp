/*
 * Parses the command line, then runs the game or exits early.
 */
#include "app/frontend.h"
#include "app/options.h"

int main(int argc, char** argv) {
  app::Options options;
  int rc = app::parseOptions(argc, argv, options);
  if (rc == -1) return 0;
  if (rc != 0) return rc;
  return app::run(options);
}
