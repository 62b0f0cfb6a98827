// The carton rows live in the row core (documents/core/rows/CartoniRighe.cpp).
#include "documents/transport_notes/rows/CartoniKelv.h"
