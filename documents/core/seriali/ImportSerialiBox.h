#pragma once
// The serial and carton file of an incoming transport note, checked before
// a single row is made from it: every serial and carton against the
// supplier orders, the serial registry and the incoming notes already
// recorded, every carton's content against its carton type. The accepted
// rows come back in Righe, the problems in Segnalazioni; nothing is written.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/data/MemTable.h"

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

class TDataModuleLert;

class TDDT_ImportSerialiBox : public QObject {
public:
    // `magazzino`: the warehouse of reference; empty: the user's
    // "MagazzinoCorrente", else "0". Reads run in a read-committed
    // transaction of its own.
    TDDT_ImportSerialiBox(QObject* owner, TDataModuleLert* moduloDocumenti, const QString& magazzino);
    ~TDDT_ImportSerialiBox() override;

    // Reads the file as 8-bit text, line by line: "serial", "serial;carton"
    // or ";carton" (its serials from the supplier-order rows), then checks
    // the cartons' content. A file that cannot be read raises ErroreIO, a
    // failing statement plat::DbError; what was added stays.
    void ImportaFile(const QString& nomeFile);

    // NRiga, NRigaFile, TipoRiga (0 serial, 1 serial with its carton, 2
    // serial taken from a carton), SerialeArticolo, CodiceCartone,
    // SerialeCartone; in NRiga order.
    plat::MemTable Righe;
    QStringList Segnalazioni;

    QString Magazzino() const { return magazzino_; }

private:
    struct Riga {
        int nRiga, nRigaFile, tipo;
        QString seriale, codiceCartone, serialeCartone;
    };
    // The reason a serial or carton is refused; empty when accepted.
    QString verificaSeriale(const QString& seriale);
    QString verificaCartone(const QString& cartone);
    QStringList serialiDelCartone(const QString& cartone);
    QString presenteInDDTCar(plat::Statement& s);
    plat::Statement& istruzione(int n, const QString& sql);
    void accetta(int nRigaFile, int tipo, const QString& seriale, const QString& cartone);
    void verificaCartoni();

    TDataModuleLert* dm_;
    QString magazzino_;
    qint64 magazzinoNumero_ = 0;
    std::unique_ptr<plat::Transaction> tr_;
    std::unique_ptr<plat::Statement> istruzioni_[5];
    std::vector<Riga> righe_;
};

} // namespace warf
