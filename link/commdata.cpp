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
  ProgramState &st = state();
  DataFileType &data = st.WorkingData;
  // Scan and alert are byte copies that cannot fail; the rest stop the write
  // at the first failure, so at most one message is shown and the blocks after
  // the failing one stay blank.
  SetCommDataByScan(image, data);
  SetCommDataByAlert(image, data);
  return SetCommDataByFrequency(image, data, st.ChannelList) && SetCommDataByOption(image, data) &&
         SetCommDataBy5Tone(image, data) && SetCommDataBy2Tone(image, data) &&
         SetCommDataByDTMF(image, data) && SetCommDataByDTMFCommuBook(image, data);
}

void GetCommData(const RadioImage &image) {
  ProgramState &st = state();
  DataFileType &data = st.WorkingData;
  GetCommDataByFrequency(image, data, st.ChannelList);
  GetCommDataByScan(image, data);
  GetCommDataByAlert(image, data);
  GetCommDataByEmbedded(image);
  // Options before DTMF: the option block carries the DTMF Ani and send time.
  GetCommDataByOption(image, data);
  GetCommDataBy5Tone(image, data);
  GetCommDataBy2Tone(image, data);
  GetCommDataByDTMF(image, data);
  GetCommDataByDTMFCommuBook(image, data);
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
