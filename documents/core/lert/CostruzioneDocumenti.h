#pragma once
// How the documents data modules made on this thread are made.

namespace warf {

// While one lives on this thread, a documents data module (TDataModuleLert)
// is made without the editors' part of its settings: the user's last line of
// each document kind and that line's default type (the UltimaLinea...,
// TipoDocDefault..., TipoDocCorrente... and TipoDocFT... fields stay empty),
// which only the document windows read, at their opening. A processing call
// makes its module inside one: it opens no document window. Everything else
// the module and its warehouse module read as they are made is read as ever.
class TDocumentiSenzaUltimeLinee {
public:
    TDocumentiSenzaUltimeLinee();
    ~TDocumentiSenzaUltimeLinee();
    TDocumentiSenzaUltimeLinee(const TDocumentiSenzaUltimeLinee&) = delete;
    TDocumentiSenzaUltimeLinee& operator=(const TDocumentiSenzaUltimeLinee&) = delete;

    // Whether one lives on this thread.
    static bool Attivo();
};

} // namespace warf
