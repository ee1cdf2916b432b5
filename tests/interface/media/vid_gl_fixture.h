// Puts the enhanced back-end's settings back at the end of a test, as the
// media layer's settings scope does for the others.
#pragma once

#include "interface/media/vid_layer.h"

namespace zvmedia {

class GlSettingsScope {
 public:
  GlSettingsScope() = default;
  ~GlSettingsScope() {
    for (int& o : nVidBlitterOpt) o = 0;
    bVidBilinear = 1, bVidScanDelay = 0, bVidScanBilinear = 1;
    nVidScanIntensity = 0xBFBFBF, nVidFeedbackIntensity = 64, nVidFeedbackOverSaturation = 0;
    fVidScreenAngle = 0.174533f, fVidScreenCurvature = 0.698132f;
    bVidForce16bit = 1, nVidTransferMethod = 1;
  }
  GlSettingsScope(const GlSettingsScope&) = delete;
  GlSettingsScope& operator=(const GlSettingsScope&) = delete;
};

}  // namespace zvmedia
