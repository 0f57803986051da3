#pragma once

// Simple physical models of the microphones in our data file. Each gives what the file holds
// for a model: the on-axis free-field response, the diffuse-field level and the polar pattern.
// Frequencies in Hz, angles in radians from the front, levels in dB.

// What the data file needs of one microphone model.
class MicrophoneModel
{
public:
    virtual ~MicrophoneModel() = default;

    // On-axis response to a plane wave, in dB relative to the model's mid-band sensitivity.
    virtual double freeFieldDb(double frequency) const = 0;

    // The directional factor: the response at angle theta divided by the on-axis response (1 on
    // axis; negative where the capsule answers in opposite polarity).
    virtual double pattern(double frequency, double theta) const = 0;

    // Diffuse-field (random-incidence) level relative to the on-axis free field: the mean of
    // pattern^2 over all directions, in dB. The editor adds it to the free-field line.
    virtual double diffuseFieldDb(double frequency) const = 0;
};

// A pressure capsule on a small rigid body of radius bodyRadius (m).
//   Diffraction, to first order: pattern (1 + B cos theta) / (1 + B) with B = x^2 / (1 + x^2),
//   x = k * bodyRadius. At low frequencies B -> 0 (omni); as ka grows the on-axis pressure
//   tends to double (+6 dB) and the rear falls into the body's shadow.
//   The diaphragm: a second-order low-pass at its resonance (Hz) with quality q, and a
//   first-order high-pass at the corner of the pressure-equalising vent (Hz).
//   Free field: (1 + B) * |low-pass| * |high-pass|. Diffuse: (1 + B^2 / 3) / (1 + B)^2.
class PressureOmni : public MicrophoneModel
{
public:
    PressureOmni(double bodyRadius, double resonance, double q, double ventCorner);
    double freeFieldDb(double frequency) const override;
    double pattern(double frequency, double theta) const override;
    double diffuseFieldDb(double frequency) const override;

private:
    double diffraction(double frequency) const; // B
    double bodyRadius, resonance, q, ventCorner;
};

// A pressure-gradient (figure-eight) capsule: the pressure difference across an acoustic path of
// pathLength (m) between the two faces, sin(x cos theta) with x = k * pathLength / 2, driving a
// resistance-controlled diaphragm (flat while kd is small). Below the stiffness corner (Hz) the
// diaphragm is stiffness controlled: a first-order (6 dB per octave) low-frequency roll-off.
//   Free field: |sin x / x| * |high-pass|. Pattern: sin(x cos theta) / sin x, cos theta at low
//   frequencies. Diffuse: (1/2 - sin 2x / (4x)) / sin^2 x, 1/3 (-4.77 dB) at low frequencies.
class GradientEight : public MicrophoneModel
{
public:
    GradientEight(double pathLength, double stiffnessCorner);
    double freeFieldDb(double frequency) const override;
    double pattern(double frequency, double theta) const override;
    double diffuseFieldDb(double frequency) const override;

private:
    double halfPath(double frequency) const; // x
    double pathLength, stiffnessCorner;
};

// A first-order cardioid capsule: a pressure-gradient capsule whose rear path carries an internal
// delay equal to the external path d / c, so the driving pressure is 1 - exp(-j k d (1 + cos
// theta)), of magnitude 2 sin(y (1 + cos theta)) with y = k d / 2; the same resistance-controlled
// diaphragm and stiffness roll-off as GradientEight.
//   Free field: |sin 2y / 2y| * |high-pass|. Pattern: sin(y (1 + cos theta)) / sin 2y,
//   (1 + cos theta) / 2 at low frequencies. Diffuse: (1 - sin 4y / (4y)) / (2 sin^2 2y), 1/3
//   (-4.77 dB) at low frequencies, as for the figure-eight.
class DelayCardioid : public MicrophoneModel
{
public:
    DelayCardioid(double pathLength, double stiffnessCorner);
    double freeFieldDb(double frequency) const override;
    double pattern(double frequency, double theta) const override;
    double diffuseFieldDb(double frequency) const override;

private:
    double halfPath(double frequency) const; // y
    double pathLength, stiffnessCorner;
};

// The processor's proximity-compensation low shelf, as a gain in dB at frequency for the given
// sample rate: y = x + boost * lowPass(x), lowPass the first-order bilinear low-pass
// (1 - a) / 2 * (1 + z^-1) / (1 - a z^-1), a = (1 - corner t) / (1 + corner t),
// t = tan(wd / 2), wd = 2 pi 100 Hz / sampleRate. Its gain is 1 + boost at 0 Hz and 1 at the
// Nyquist frequency.
double proximityShelfDb(double frequency, double corner, double boost, double sampleRate);
