#include "link/commdata.h"

#include "core/freq.h"
#include "core/state.h"
#include "core/version.h"
#include "link/codec_channels.h"
#include "link/codec_dtmf.h"
#include "link/codec_fivetone.h"
#include "link/codec_settings.h"
#include "link/codec_twotone.h"
#include "link/embedded.h"

namespace kt36 {

bool SetCommData(RadioImage &image) {
  // Scan and alert are byte copies that cannot fail; the rest stop the write
  // at the first failure, so at most one message is shown and the blocks after
  // the failing one stay blank.
  SetCommDataByScan(image);
  SetCommDataByAlert(image);
  return SetCommDataByFrequency(image) && SetCommDataByOption(image) && SetCommDataBy5Tone(image) &&
         SetCommDataBy2Tone(image) && SetCommDataByDTMF(image) && SetCommDataByDTMFCommuBook(image);
}

void GetCommData(const RadioImage &image) {
  GetCommDataByFrequency(image);
  GetCommDataByScan(image);
  GetCommDataByAlert(image);
  GetCommDataByEmbedded(image);
  // Options before DTMF: the option block carries the DTMF Ani and send time.
  GetCommDataByOption(image);
  GetCommDataBy5Tone(image);
  GetCommDataBy2Tone(image);
  GetCommDataByDTMF(image);
  GetCommDataByDTMFCommuBook(image);
}

void AdoptRadioIdentity() {
  ProgramState &st = state();
  st.ModelName = st.RadioModel;
  st.ModelShownName = ModelDisplayName(st.ModelName);
  st.BandPlanText = st.RadioBandText;
  st.BandPlanIndex = st.RadioBandCode;
  ParseBandPlan();
}

} // namespace kt36
