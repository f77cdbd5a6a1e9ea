// The entry points of the MBROLA library as this system calls them: the
// library is loaded at run time by name and every entry point resolved by
// name, so only these types bind the two sides.
#pragma once

extern "C" {

using InitMbr = int (*)(const char* database);
using InitRenameMbr = int (*)(const char* database, const char* renames, const char* clones);
using WriteMbr = int (*)(const char* line);
using FlushMbr = int (*)();
using ReadMbr = int (*)(short* samples, int wanted);
using CloseMbr = void (*)();
using ResetMbr = void (*)();
using LastErrorMbr = int (*)();
using LastErrorStrMbr = int (*)(char* buffer, int size);
using SetNoErrorMbr = void (*)(int on);
using GetNoErrorMbr = int (*)();
using ReadTypeMbr = int (*)(int type);
using SetFreqMbr = void (*)(int hz);
using GetFreqMbr = int (*)();
using SetVolumeRatioMbr = void (*)(float ratio);
using GetVolumeRatioMbr = float (*)();
using GetVersionMbr = int (*)(char* buffer, int size);
using GetDatabaseInfoMbr = int (*)(char* buffer, int size, int index);
using SetParserMbr = void (*)(void* parser);
using InitPhone = void* (*)(const char* name, float milliseconds);
using ResetPhone = void (*)(void* phone);
using ClosePhone = void (*)(void* phone);
using Appendf0Phone = int (*)(void* phone, float position, float hz);

}  // extern "C"
