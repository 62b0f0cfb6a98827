#pragma once
// The receptions of the e-commerce partner's orders, opened modally by the
// portal order window that owns them: from the order files of an FTP folder
// (TOrdiniPortaleFTPForm) or from the partner's web service
// (TOrdiniPortaleZQFForm). Each order becomes a portal session holding free
// serials of its articles, confirmed at once through the owner into a
// customer order whose stock is committed; the forms also start the
// partner's stock synchronisation.
//
// What the two forms share lives in TRicezioneOrdiniForm: the settings, the
// log, the stuck serials, one order's session and confirmation, the
// reception of every listed order (by the button or unattended), the
// checks before a synchronisation, its interval and its outcome. A
// reception runs under the mark "RICEZIONE_ZQF" of its warehouse, taken
// before the list is read again: two stations never receive at once, so an
// order is received once and a serial is given to one order.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "channels/web/ControlloSincro.h"
#include "channels/web/LettoriOrdini.h"
#include "channels/web/SerialiRicezione.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

namespace warf {

class Schema;
class TDataModuleCliForF;
class TJovWebForm;
class TOrdiniPortaleForm;
class TTabXForm;

// LOGSCARZQF, the totals of each unattended reception.
void DichiaraLogRicezioneZQF(Schema& s);

// Why no order is received for the customer `codice` of the settings,
// which the customer register does not hold.
QString TestoClienteInesistente(const QString& codice);

// The failed ids as a comma list that fits `lunghezza` characters: the ids
// that do not fit are left out, "..." marking it.
QString ListaOrdiniFalliti(const QStringList& ids, int lunghezza = 255);

class TRicezioneOrdiniForm : public plat::Form {
    Q_OBJECT
public:
    ~TRicezioneOrdiniForm() override;

    QPlainTextEdit* MemoLog;
    QPushButton *ButtonRicevi, *ButtonSyncTotale, *ButtonAggGiornaliero, *ButtonChiudi;
    // The form's warehouse: that of the reception series.
    QString Magazzino = QStringLiteral("1");
    // What the listing found: file names or order ids.
    QStringList Lista;

    // Lists what is to receive; the count.
    virtual int AnteprimaOrdini() = 0;
    // "Scarica ordini": every listed entry from the last to the first.
    void ButtonRiceviClick();
    // The same without the button, its totals written to LOGSCARZQF.
    void RiceviOrdiniAutomatico();
    EsitoControlloSincro ControllloOrdini();
    // Whether the last synchronisation is long enough ago.
    bool ControllloTempoUltimoSincro();
    void CaricaEsitoUltimoSincroZQF(bool avvioRifiutato);
    void ButtonSyncTotaleClick();
    void ButtonAggGiornalieroClick();
    // "dd/MM/yyyy hh:mm:ss  " + the text, a line of "logZQF.txt" in the
    // export folder; nothing without one.
    void AppendLog(const QString& testo);
    // The memo lines of the active session rows of the warehouse's live
    // sessions that no order of a sales series carries.
    QStringList SerialiIncagliati();

protected:
    TRicezioneOrdiniForm(TOrdiniPortaleForm* owner, TTabXForm** contesto, bool ftp, bool escludiIncagli);

    // One row of an order to receive: the article as the partner names it.
    struct RigaRicevuta {
        QString codice;
        ArticoloRicezione articolo;
        int quantita = 0;
    };
    struct ClienteRicevuto {
        QString ragSoc, indirizzo, cap, citta, nazione, telefono, email;
    };
    struct OrdineRicevuto {
        QString id, etichetta;   // the partner's id, its label or web code
        QString magazzino;
        QList<RigaRicevuta> righe;
        // A new customer of these data (FTP), else `codiceCliente`.
        bool clienteNuovo = false;
        ClienteRicevuto cliente;
        QString lineaCliente;    // the new customer's INFO1
        QString codiceCliente;
        QString natura, lineaOrigine;
        // Without any serial the order is not written (FTP).
        bool serveUnSeriale = false;
        // Written on the confirmed order: its shipping name, a note appended.
        bool conRagSocDest = false;
        QString ragSocDest;
        QString notaAggiunta;
    };

    // One listed entry received: positive when it gave an order.
    virtual qint64 RiceviVoce(const QString& voce) = 0;
    // The order's serials, customer and session written and committed, the
    // session confirmed through the owner and its stock committed: the new
    // order's id, or 0 after the memo and log lines.
    qint64 RiceviOrdine(const OrdineRicevuto& o);
    // A session of the order still waiting for its confirmation: the order
    // was received already (the memo and log say so).
    bool InAttesaDiConferma(const QString& id, const QString& etichetta);
    // The order was received and confirmed already into a customer order
    // that is still there (the memo and log say so).
    bool Ricevuto(const QString& id, const QString& etichetta);

    void Memo(const QString& testo);
    void MemoELog(const QString& testo);
    TTabXForm& Ctx() const { return **contesto_; }
    QString Impostazione(const char* nome) const;
    // The warehouse of the series ("1" when none).
    QString MagazzinoLinea(const QString& linea);
    // The rows of `sql` read on the shared transaction.
    std::vector<QVariantList> Righe(const QString& sql, const ParametriSql& parametri);
    // The statement of `sql` on the shared transaction, prepared at its
    // first use in a reception and kept until the reception ends: one order
    // after another asks the same questions and writes the same rows.
    plat::Statement& Istruzione(const QString& sql);
    bool ClienteInAnagrafica(const QString& codice);
    // Why the reception line of the settings cannot be used (not set, or
    // not a customer-order line); empty when it can.
    QString LineaRicezioneErrata();
    // "Stai lavorando sulla linea ordini errata" when it is not the expected one.
    void VerificaMagazzino();
    // The series of the orders this reception confirms.
    virtual QStringList LineeOrdini() const { return {linea_}; }
    // The orders of those series that a reception confirmed and left
    // uncommitted (a reception killed between the two, a commitment that
    // failed) committed now, each named in the memo and the log; one the
    // commitment leaves uncommitted is named to be committed by hand.
    void ImpegnaConfermatiNonImpegnati();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Not while the synchronisation's program runs.
    bool canClose() override { return !inCorso_; }

    TOrdiniPortaleForm* portale_;
    TTabXForm** contesto_;
    bool ftp_;
    bool escludiIncagli_;
    bool solaLettura_ = false;
    bool mostrata_ = false;
    QString codAgente_, linea_, lineaB_, percorsoExport_, exeExport_;
    bool forza_ = false;
    std::unique_ptr<TDataModuleCliForF> clienti_;
    // The customer orders this reception made, as it made them.
    QList<qint64> ordiniCreati_;
    // The reception's statements by their text (Istruzione), and those it
    // lends the owner's confirmation; let go when the reception ends, so
    // that no statement (and so no trigger) outlives it.
    TIstruzioniPerTesto istruzioni_;
    // The last listing failed (its message was shown): an empty list is
    // then no "no orders".
    bool elencoFallito_ = false;

private:
    class Occupata;
    bool inCorso_ = false;
    // Takes the reception's mark and lists afresh; false after the message
    // when another station is receiving.
    template <class F>
    bool sottoMarca(F&& lavoro);
    bool riceviTutto(QStringList& ricevuti, QStringList& falliti);
    bool varianteFtp() const;
    // The checks before a synchronisation: false after their refusal.
    bool sincroConsentito();
    // The synchronisation's program is set and there: false after the message.
    bool programmaSincroPresente();
};

class TOrdiniPortaleFTPForm : public TRicezioneOrdiniForm {
    Q_OBJECT
public:
    TOrdiniPortaleFTPForm(TOrdiniPortaleForm* owner, TTabXForm** contesto, bool escludiIncagli = false);
    ~TOrdiniPortaleFTPForm() override;

    QPlainTextEdit* MemoFtp;
    int AnteprimaOrdini() override;
    // One pass over a downloaded file (0 all rows, 1 special brands, 2 the others).
    qint64 ScaricaOrdineEsegui(const OrdineFTP& ordine, int passo);

protected:
    // A file is received only when its size at the listing, the bytes
    // downloaded and its size afterwards agree (the partner is not writing
    // it), and only a file read as one order goes to the processed folder;
    // an unreadable one stays listed, or goes to the discard folder when
    // that is set, with its line in the log.
    qint64 RiceviVoce(const QString& nome) override;
    void closeEvent(QCloseEvent* e) override;
    QStringList LineeOrdini() const override;

private:
    // The remote file into `cartella` (a setting's prefix: from the login
    // folder when it starts with "/"); false after the log line.
    bool sposta(const QString& nome, const QString& cartella);

    std::unique_ptr<TJovWebForm> jov_;
    bool pronto_ = false;
    QString cartellaFtp_, cartellaLocale_, cartellaElaborati_, cartellaScartati_, lineaSpeciale_, tipoRicerca_;
    QStringList marcheSpeciali_;
    // The size of each listed file, -1 when the server does not tell it.
    QHash<QString, qint64> dimensioni_;
};

class TOrdiniPortaleZQFForm : public TRicezioneOrdiniForm {
    Q_OBJECT
public:
    TOrdiniPortaleZQFForm(TOrdiniPortaleForm* owner, TTabXForm** contesto, bool escludiIncagli = false);

    int AnteprimaOrdini() override;
    // The request of the orders, as the settings give it.
    RichiestaGet Richiesta() const;

protected:
    qint64 RiceviVoce(const QString& id) override;

private:
    QString cliente_;
    ImpostazioniServizioWeb servizio_;
    bool soloPosizioni_ = false;
    QList<OrdineWeb> ordini_;
};

// What the portal window's "Ordini ZQF"/"Ordini FTP" opens, set when the
// module loads.
void RegistraRicezioniPortale();

} // namespace warf
