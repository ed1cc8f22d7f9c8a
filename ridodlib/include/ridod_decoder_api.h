/*
 * The decoder library's C interface, shared by the library (which defines the
 * entry points) and the application (which looks each one up by name at run
 * time). Decoders, devices and positions count from 0. Buffers marked "kept"
 * stay owned by the caller and must stay valid for the rest of the process;
 * every other pointer is read or written only during the call.
 */
#ifndef RIDOD_DECODER_API_H
#define RIDOD_DECODER_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RIDOD_MAX_DECODERS 16
#define RIDOD_DISPLAY_BUFFER_BYTES 50000 /* bytes 0-999: spectrum 0-6 kHz, heights 0-255 */
#define RIDOD_DISPLAY_BINS 1000
#define RIDOD_PLANE_TABLE_RECORDS 100000
/* A plane record: registration at 0 (<= 7 chars + NUL), description at 8 (<= 60 + NUL). */
#define RIDOD_PLANE_RECORD_BYTES 72
#define RIDOD_DEVICE_BLOCK_BYTES 1024
#define RIDOD_TEXT_BUFFER_BYTES 50000
#define RIDOD_TEXT_READ_LIMIT 10000 /* at most 9999 text bytes per call, then a 0 */
#define RIDOD_MESSAGE_END 1         /* byte that ends each message in the text */
#define RIDOD_SAMPLE_RATE 48000

/* Display buffer of one decoder (kept). */
void SetRidodAudioDisplayBuf(uint8_t* buffer, int32_t decoder);
/* Starts the decoding threads; the plane table (kept) holds `records` filled records. */
void CreateRidodBackgroundThread(uint8_t* planeTable, int64_t records);

/* Sound devices. */
int64_t BuildSoundDeviceList(void);
/* info: unsigned 32-bit id, input channels, output channels, input id, output id,
 * variable gain, as 32-bit little-endian values at bytes 0, 4, ..., 20.
 * name: NUL-terminated. Both blocks are RIDOD_DEVICE_BLOCK_BYTES long. */
void GetSoundDeviceInfo(int64_t device, uint8_t* info, char* name);
void StopRidodSoundInput(int64_t decoder);
/* receiver: SDR receiver number, -1 for a sound device. */
void setRidodDecodingChannel(int64_t decoder, int64_t receiver);
/* status: receiver + 1, 0 for a sound device; applies to the decoder named by the
 * setRidodDecodingChannel call just before it. rate: the stream's sample rate in Hz. */
void SetAudioStreamingStatus(int64_t status, int64_t rate);
/* position: among the devices with input channels; channel 0 left, 1 right. */
void StartRidodSoundInput48000(int64_t position, int64_t decoder, int64_t channel);
/* gain 0.0-1.0 applied to the decoder's samples. */
void SetInputGain(int64_t decoder, double gain);

/* Decoding. */
void SetRidodParity(int64_t suppress, int64_t decoder);
int64_t GetRidodInputVolume(int64_t decoder);
/* Copies whole messages only, each ended by RIDOD_MESSAGE_END, at most size - 1
 * bytes; writes a 0 at index count and returns count (0 when nothing waits). */
int64_t ReadRidodDecodeText(char* buffer, int64_t size, int64_t decoder);
int64_t GetRidodGoodPackets(int32_t decoder);
int64_t GetRidodBadPackets(int32_t decoder);
void ResetRidodGoodBadPackets(int32_t decoder);
int64_t GetNumberOfLostPackets(void);
/* Copies the 48 kHz samples to the decoder's queue and returns at once. */
void DoRidodDecode(int64_t decoder, const float* samples, int64_t count);

/* SDR link. */
/* Listens on the port for this process alone (no other socket may share it). Returns 0 when
 * listening, else the system's error number of the failure (EADDRINUSE: the port is taken). */
int64_t CreateUdpAudioListener(int64_t port, int64_t loopback);
/* bytes: the command with its NUL; length counts the NUL. */
void SendUdpCommand(const char* bytes, int64_t length, int64_t port);
void CloseUdpAudioListener(void);

/* Stops every thread and stream; every entry point stays safe to call afterwards. */
void QuitRidodStuff(void);

#ifdef __cplusplus
}
#endif

#endif
