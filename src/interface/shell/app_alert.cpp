/*
 * Stops audio, shows the alert or prints it to standard error, then starts audio again; null text
 * becomes empty.
 */
#include "interface/shell/app_alert.h"

#include <cstdio>

#include "interface/shell/app_host.h"

int AppAlert(const char* text, int warning) {
  const char* caption = warning ? "Zorvane Warning" : "Zorvane Error";
  AppAudStop();
  if (!AppShowAlert(caption, text ? text : "", warning)) std::fprintf(stderr, "%s: %s\n", caption, text ? text : "");
  AppAudPlay();
  return 0;
}

