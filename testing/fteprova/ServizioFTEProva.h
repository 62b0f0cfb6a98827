#pragma once
// A local exchange service of electronic invoices, for the tests of the
// invoice print and for using it by hand: the shared local HTTP service
// (testing/servers/ServerHttp.h) answering
//   POST /invio      a sender program's file (TANZO, VIMER): taken, 200;
//   POST /ViewFile   the intermediary's client asking to show a file
//                    ({"FullFileName": ...}): the file is read and its
//                    number, date, customer and total are told, answered
//                    {"success": true}; a file it cannot read is answered
//                    {"success": false, "Error": {"error": ...}}.
// Any other service of the client is answered {"success": true}. Every
// request is kept.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

#include "testing/servers/ServerHttp.h"

namespace fte_prova {

class ServizioFTEProva {
public:
    // `racconta` is called, on the service's thread, with each line the
    // service tells (a file taken, a document shown).
    explicit ServizioFTEProva(std::function<void(const QString&)> racconta = {});
    ServizioFTEProva(const ServizioFTEProva&) = delete;
    ServizioFTEProva& operator=(const ServizioFTEProva&) = delete;

    QString Indirizzo(const QString& percorso = QStringLiteral("/")) const { return server_.Indirizzo(percorso); }
    // Names the service in the settings of the sender programs (TANZO and
    // VIMER, "Invio.ini") and of the intermediary's client ("BlueNext",
    // "BlueNext.ini") found in the program folder; false, with the reason,
    // when a settings file cannot be written.
    bool ScriviImpostazioni(const QString& cartellaProgrammi, QString* errore = nullptr) const;

    QList<testing_support::RichiestaHttp> Richieste() { return server_.Richieste(); }
    // The lines told so far, in order.
    QStringList Racconto();

private:
    testing_support::RispostaHttp rispondi(const testing_support::RichiestaHttp& r);
    void racconta(const QString& riga);

    std::function<void(const QString&)> racconta_;
    std::mutex mutex_;
    QStringList racconto_;
    testing_support::ServerHttp server_;
};

// "<Numero> del <Data>, <Denominazione>, totale <ImportoTotaleDocumento>"
// of an electronic invoice's text; empty when it holds no number.
QString SintesiFTE(const QByteArray& xml);

} // namespace fte_prova
