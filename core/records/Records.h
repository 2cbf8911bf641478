#pragma once

// All shared value records in one include.
#include "core/records/CamDeviceInfo.h"
#include "core/records/ContentsRecords.h"
#include "core/records/EventKind.h"
#include "core/records/EventRecords.h"
#include "core/records/NoteInfo.h"
#include "core/records/UndoRecords.h"
#include "core/records/UserLogData.h"
