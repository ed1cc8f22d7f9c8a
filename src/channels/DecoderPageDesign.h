// Where each control of a decoder page stands as laid out, measured from the tab panel's
// top-left corner (tab strip included). Used by the control factory and by the handlers that
// move the decode text when the audio display is shown or hidden.
#pragma once

#include <QRect>

namespace ridod {

namespace DecoderPageDesign {

inline constexpr QRect kCheckBoxGraph{448, 71, 69, 20};
inline constexpr QRect kCanvasDemod{20, 95, 850, 39};
inline constexpr QRect kPushButtonResetStats{790, 70, 80, 20};
inline constexpr QRect kLabelStatus{529, 70, 240, 20};
inline constexpr QRect kCheckBoxSuppress{268, 71, 168, 20};
inline constexpr QRect kLabelSoundInput{20, 39, 81, 20};
inline constexpr QRect kVolumeProgressBar{529, 38, 70, 20};
inline constexpr QRect kLabelGain{614, 39, 39, 21};
inline constexpr QRect kLabelVolume{467, 38, 55, 20};
inline constexpr QRect kInputGainSlider{665, 38, 100, 23};
inline constexpr QRect kSoundInputPopupMenu{105, 38, 248, 20};
inline constexpr QRect kTextAreaDecode{20, 138, 850, 338};
inline constexpr QRect kPopupMenuChannel{365, 38, 80, 20};
inline constexpr QRect kLabelFrequency{20, 71, 75, 20};
inline constexpr QRect kTextFieldFrequency{105, 70, 80, 22};
inline constexpr QRect kLabel1{197, 71, 35, 20};

// With the audio display hidden the decode text takes its place.
inline constexpr int kTextTopWithGraph = kTextAreaDecode.top();
inline constexpr int kTextTopWithoutGraph = 92;

// The page "Combined".
inline constexpr QRect kCombinedTextArea{20, 38, 850, 438};
inline constexpr QRect kLabelLoggingStatus{20, 476, 637, 20};
inline constexpr QRect kLabelDebugInfo{705, 476, 165, 20};

}  // namespace DecoderPageDesign

}  // namespace ridod
