#include "interface/shell/app_alert.h"

#include <cstdio>

#include "interface/shell/app_host.h"

void (*pAppAlertHook)(const char* caption, const char* text, int warning) = nullptr;

int AppAlert(const char* text, int warning) {
  const char* caption = warning ? "Zorvane Warning" : "Zorvane Error";
  AppAudStop();
  if (pAppAlertHook) {
    pAppAlertHook(caption, text ? text : "", warning);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption, text ? text : "");
  }
  AppAudPlay();
  return 0;
}

