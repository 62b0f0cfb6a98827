#pragma once
// The look-up dialogs are tested on the document archive with the article
// register and a data module on warehouse 1, opening 5.
#include "documents/core/lert/tests/ArchivioDocumenti.h"

using Lookup = DocumentiConArticoli;
