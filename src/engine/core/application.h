#pragma once
// The application: version, platform, quitting, opening web addresses, and the hooks that run
// when the game quits or goes to the background (the store flushes there).
#include <functional>
#include <string>

namespace eng {

class Application {
 public:
  static std::string version();
  static std::string platform();
  static bool isMobile();
  // Asks the frame loop to stop after this frame; quit handlers run once.
  static void quit();
  static bool quitRequested();
  static void resetQuit();
  // Opens a web address with the system's handler (never through a shell). Only http(s).
  static bool openURL(const std::string& url);
  // Tests replace the opener to see what would be opened.
  static std::function<bool(const std::string&)>& urlOpener();

  static int addQuitHandler(std::function<void()> fn);
  static int addBackgroundHandler(std::function<void()> fn);
  static void removeHandler(int id);
  // Called by the driver.
  static void notifyQuit();
  static void notifyBackground();
};

}  // namespace eng
