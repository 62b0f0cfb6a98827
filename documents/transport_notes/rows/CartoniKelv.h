#pragma once
// Carton articles of the "KELV2012" model on the note's rows: the rows
// writer is the row core's, shared with the order rows.
#include "documents/core/rows/CartoniRighe.h"
