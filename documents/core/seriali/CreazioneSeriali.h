#pragma once
// The creation of row serials for a document whose rows are open in an
// editor (incoming notes, purchase invoices): after the creation dialog the
// lot is found or written, each serial is generated, registered in SERIALI
// with the document's and the row's data and written into its row, by the
// generation mode, and their labels are printed. One run is one
// transaction: a failed insert takes back every serial and lot of the run
// and puts the rows back as they were before it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>
#include <QVariant>

#include "platform/db/Query.h"

namespace plat {
class MemTable;
}

namespace warf {

class TTabXForm;
class TDataModuleLert;

// The generation modes, as the items of the creation dialog.
enum class ModoGenerazioneSeriali : int {
    RigaCorrente = 0,
    RigaCorrenteSplitta = 1,
    DuplicaEScalaDaRigaCorrente = 2,
    TutteLeRigheSenzaLotto = 3,
    TutteLeRigheConLotto = 4,
};

// What the run is asked to do.
enum class AzioneSeriali : int { Genera = 0, GeneraEStampa = 1, Stampa = 2 };

// The unit value a new serial starts with: the row's amount over its
// quantity as a single-precision number (the serial registry keeps it so),
// none when either is zero.
std::optional<float> ValoreInizialeSeriale(double importo, double quantita);

// The header values of the document the serials are created for.
struct TDocumentoSeriali {
    qint64 Id = 0;
    QString Linea, Numero, Cliente, Fornitore, RagSoc;
    QDate Data;
};

// The choices of the creation dialog.
struct TSceltaSeriali {
    ModoGenerazioneSeriali Modo = ModoGenerazioneSeriali::RigaCorrente;
    AzioneSeriali Azione = AzioneSeriali::Genera;
    bool CreaLotto = false;
    QString CodiceLotto, FornitoreLotto, AnnoLotto;
    QDate DataScadenza, DataCreazione;
    int Colli = 0;
    double QtaPerCollo = 0;
    QString Stampante;
    bool CopiaSuClipboard = false;
};

// The editor's rows and what the run asks of the editor.
struct TRigheSeriali {
    plat::MemTable* Righe = nullptr;
    QString ColonnaQuantita;
    // The article of the current row noted before the dialog (or of the
    // first row with one): mode 0 and the lot take it.
    QString Articolo, Estensione, Descrizione;
    // A new last row copied from the current one without number, order
    // link, quantity and serial, left in edit.
    std::function<void()> CopiaRiga;
    // The amount of the row in edit from its quantity and price.
    std::function<void()> CalcolaImporto;
    // After the rows were put back (the shown totals follow them).
    std::function<void()> DopoRipristino;
    // The editor's changed-rows flag, put back with the rows.
    bool* Modificate = nullptr;
};

struct TEsitoSeriali {
    // The serials committed by the run, in creation order.
    QStringList Creati;
    // The run committed serials: the rows hold them only in memory.
    bool Scritti = false;
};

// A walk over the rows of an editor: the grid stays still while it runs, a
// row left in edit is posted (cancelled when it cannot be), and the walk
// ends on the row it started from (or the one given).
class TPasseggiataRighe {
public:
    explicit TPasseggiataRighe(plat::MemTable& t);
    ~TPasseggiataRighe();
    TPasseggiataRighe(const TPasseggiataRighe&) = delete;
    TPasseggiataRighe& operator=(const TPasseggiataRighe&) = delete;
    void Ritorna(int riga) { riga_ = riga; }

private:
    plat::MemTable& t_;
    int riga_;
};

// The rows of an editor as they stood when it was made, to be put back
// whole (with the current row and the editor's changed-rows flag) when a
// run that changed them is taken back.
class TCopiaRighe {
public:
    TCopiaRighe(plat::MemTable& t, bool* modificate);
    void Ripristina();

private:
    plat::MemTable& t_;
    std::vector<std::vector<QVariant>> righe_;
    int corrente_;
    bool* modificate_;
    bool eraModificata_;
};

// A read on a fresh snapshot of its own, ended with the object: what other
// users (and the window's own commits) wrote since the window's
// transaction began is seen.
class TLetturaFresca {
public:
    explicit TLetturaFresca(TTabXForm& ctx);
    ~TLetturaFresca();
    TLetturaFresca(const TLetturaFresca&) = delete;
    TLetturaFresca& operator=(const TLetturaFresca&) = delete;

private:
    plat::Transaction tr_;

public:
    plat::Query q;
};

// What the creation dialog is told of the rows: those with an article,
// those of them with a serial, whether more than one article code is
// among them, and the reference article (the current row's, else the
// first row's with an article). The current row stays current.
struct TConteggioSeriali {
    int ConArticolo = 0, ConSeriale = 0;
    bool PiuArticoli = false;
    bool CorrenteConArticolo = false, CorrenteConSeriale = false;
    QString Articolo, Estensione, Descrizione;
};
TConteggioSeriali ContaRigheSeriali(plat::MemTable& righe);

// The rows of a run with their quantity column and the reference article of
// the count; the editor's callbacks are the caller's to set.
inline TRigheSeriali RigheSeriali(plat::MemTable& righe, const QString& colonnaQuantita, const TConteggioSeriali& c)
{
    TRigheSeriali r;
    r.Righe = &righe;
    r.ColonnaQuantita = colonnaQuantita;
    r.Articolo = c.Articolo;
    r.Estensione = c.Estensione;
    r.Descrizione = c.Descrizione;
    return r;
}

// Whether SERIALI holds serials created by the document (its ID on its
// line) with a lot and without one, read on a fresh snapshot. Raises
// plat::DbError.
void SerialiDelDocumento(TTabXForm& ctx, qint64 id, const QString& linea, bool& conLotto, bool& senzaLotto);

// "Genera" and "Genera e stampa": the lot, then the serials by mode, one
// commit at the end (mode 0 included). A failure is shown ("Errore interno
// durante la creazione del lotto:" or "... del seriale:", a line break and
// the error) and leaves nothing of the run, neither in the archive nor in
// the rows. Modes 1 and 2 compute each parcel's amount before its serial
// takes its value from it. All values are bound. The current row is the
// one current before the run.
TEsitoSeriali GeneraSerialiRighe(TTabXForm& ctx, TDataModuleLert& dm, const TDocumentoSeriali& documento,
                                 const TSceltaSeriali& scelta, TRigheSeriali& righe);

// "Genera e stampa" and "Stampa": one label per serial created by the run;
// when none was, in mode 0 the current row's serial, in modes 3 and 4 every
// row's, in modes 1 and 2 none. Batch data unless the mode is 3. A failed
// label is shown and stops the printing.
void StampaSerialiRighe(TDataModuleLert& dm, const TSceltaSeriali& scelta, TRigheSeriali& righe, QStringList serialiCreati);

} // namespace warf
