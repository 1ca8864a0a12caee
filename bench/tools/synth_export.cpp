// One whole process that renders a 5-second 440 Hz sine through a 1 kHz low-pass and
// writes it as a WAV file: the game's side of bench/sox_compare.sh.
//   synth_export OUT.wav
#include <cstdio>

#include "engine/base/Log.h"
#include "game/audio/AudioClipExporter.h"
#include "game/audio/SimpleFXSynth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_export OUT.wav\n");
        return 2;
    }
    hb::Log::SetConsoleEnabled(false);
    hb::SimpleFXSynth synth;
    synth.duration = 5;
    hb::SynthLayer layer;
    layer.filterType = hb::FilterType::Lowpass;
    layer.cutoffEnvelope = hb::Curve::Constant(1000);
    layer.resonanceEnvelope = hb::Curve::Constant(0.7071f);
    synth.layers = {layer};
    return hb::AudioClipExporter::Save(argv[1], synth.RenderAudio()) ? 0 : 1;
}
