#pragma once
// The robot's first two actions, which buy in piece by piece what a
// customer order asks for: the supplier order of the order's article rows,
// one new serial per row (type 1), and its incoming transport note with the
// same rows and serials, loaded into stock by the processing library
// (type 2).
#include "automation/robot/AzimoClasses.h"

namespace warf {

// Type 1: from a (virtual) customer order, a supplier order of its article
// rows with their quantities' whole part, each row given a new serial. The
// order is committed with the serials made so far, also when one of them
// fails.
class TAzimoAzione_01 : public TAzimoAzione {
public:
    using TAzimoAzione::TAzimoAzione;

    bool Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio) override;
    // The order is recorded with its serials; complete once every row has one.
    bool Registrata() const override { return true; }
    // The serials the rows still lack.
    bool Riprendi(const TEsecuzioneAzimo& esecuzione, QString& messaggio) override;

    bool CreaOrdineFornitore(qint64 idOrdine, qint64& idCreato, QString& messaggio);
    // A new serial for each row of the order that has none.
    bool CreaSerialiOrdineFornitore(qint64 idOrdF, QString& messaggio);
};

// Type 2: from a supplier order, an incoming transport note of all its
// rows, serials included, committed, then loaded into stock by the
// processing library. The check also requires the library.
class TAzimoAzione_02 : public TAzimoAzione {
public:
    using TAzimoAzione::TAzimoAzione;

    bool VerificaDaAzionePrec(QString& messaggio) override;
    bool Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio) override;
    // The note is recorded when stored; complete once loaded.
    bool Registrata() const override { return true; }
    // The load of a stored note that is not loaded yet.
    bool Riprendi(const TEsecuzioneAzimo& esecuzione, QString& messaggio) override;

    bool CreaDDTCarico(qint64 idOrdF, qint64& idCreato, QString& messaggio);
    bool CaricaMagazzino(qint64 idDDTCar, QString& messaggio);

private:
    // The load of the stored note, then its record marked complete.
    bool caricaECompleta(qint64 idDDTCar, QString& messaggio);
};

} // namespace warf
