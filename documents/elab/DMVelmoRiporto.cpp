// Order rows carried into outgoing notes, sales invoices, incoming notes and
// purchase invoices: the staging rows, their writing, the order movement,
// the production barcodes, the commit and the recalculation of the article.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <memory>

#include "articles/bom/EsplosioneKit.h"
#include "documents/core/distinte/RipDistForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/RigheAppoggio.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/Prezzi.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf
{

namespace
{

// A field the source row lacks reads as a null value instead of failing. The rows of mode "T" and
// of the other mode name some fields differently, so a lookup may find nothing.
QVariant campo(plat::Dataset& d, const QString& nome)
{
    plat::Field* f = d.findField(nome);
    return f ? f->value() : QVariant();
}

// Missing field, null and blanks all come out as the empty text, so callers need a single
// isEmpty() test.
QString testo(plat::Dataset& d, const QString& nome)
{
    plat::Field* f = d.findField(nome);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A number from a field of any type (a text with the decimal comma too); 0
// when empty or not a number.
double numero(plat::Dataset& d, const QString& nome)
{
    const QVariant v = campo(d, nome);
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        // Only text values pass here: "12,5" becomes "12.5" and reads as 12.5. Numeric variants
        // skip the replacement and are converted directly.
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return s.toDouble();
    }
    return v.toDouble();
}

// Compares text without converting it: the empty text and exactly "0" match. It decides whether
// there is a quantity to deliver and whether a VAT code or a price counts as given.
bool vuotoOZero(const QString& s) { return s.isEmpty() || s == QLatin1String("0"); }

// Latin-1 conversion, enough for field names, SQL and plain messages. A literal with an accented
// letter in a UTF-8 source has to go through fromUtf8 instead, as messaggioTag does.
QString S(const char* s) { return QString::fromLatin1(s); }

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

} // namespace

// What one call carries, read once from the source row and the document.
struct TDataModuleVelmoElab::TRiporto {
    // The document kind picks the header table, the row table, the key column, the quantity column
    // and the amount function. A new kind needs a case in each switch below; the switches have no
    // default, so compilers can warn about a forgotten one.
    enum class Documento { NotaCliente, FatturaCliente, NotaFornitore, FatturaFornitore };
    Documento doc = Documento::NotaCliente;
    QString id, modo;
    // Not owned. The dataset must stay open on the same record for the whole call, because fields
    // are still read from it while the rows are staged, the order movement is updated and error
    // messages are built.
    plat::Dataset* riga = nullptr;
    bool modoT = false;
    QString codice, estensione;
    double quantita = 0; // delivered (received) quantity
    QString magazzino;
    QString cliente;
    QVariant codIvaAbituale;
    QString noteTecniche;
    // Customer rows are staged here before anything is written, and the invoice entry point
    // replaces this default with the invoice layout. Supplier rows build their INSERT directly and
    // leave it unused.
    TRigheAppoggio appoggio = TRigheAppoggio::PerNota();

    // The article and the quantity as the mode names their fields.
    void leggi()
    {
        // Needs riga and modo set beforehand. Any mode other than "T" is read with the field names
        // of mode "S", so later code tests modoT and not the text.
        plat::Dataset& d = *riga;
        modoT = modo == QLatin1String("T");
        codice = testo(d, modoT ? S("CODICEARTICOLO") : S("CODICE"));
        estensione = testo(d, modoT ? S("ESTENSIONECODICEART") : S("EST"));
        quantita = numero(d, modoT ? S("QUANTITAINCIFRE") : S("Q.EVADERE"));
    }
    bool fattura() const { return doc == Documento::FatturaCliente || doc == Documento::FatturaFornitore; }
    QString tabellaTestata() const
    {
        switch (doc) {
        case Documento::NotaCliente: return S("DDT");
        case Documento::FatturaCliente: return S("FATTURE");
        case Documento::NotaFornitore: return S("DDTCAR");
        case Documento::FatturaFornitore: return S("FATTURECAR");
        }
        return {};
    }
    QString tabellaRighe() const
    {
        switch (doc) {
        case Documento::NotaCliente: return S("RIGHEDDT");
        case Documento::FatturaCliente: return S("RIGHE");
        case Documento::NotaFornitore: return S("RIGHEDDTCAR");
        case Documento::FatturaFornitore: return S("RIGHEFATTURECAR");
        }
        return {};
    }
    // The key column depends on note or invoice alone, not on customer or supplier: RIGHEDDT and
    // RIGHEDDTCAR share CODICEDOCUMENTO, RIGHE and RIGHEFATTURECAR share CODICEFATTURA. The same
    // split holds for the quantity column.
    QString chiave() const { return fattura() ? S("CODICEFATTURA") : S("CODICEDOCUMENTO"); }
    QString campoQuantita() const { return fattura() ? S("QUANTITA") : S("QUANTITAINCIFRE"); }
    // The source row's ID is the key of its MOVORD record. When it is empty the row has no order
    // movement, and the steps that touch the order are passed over.
    QString idMovimento() const { return testo(*riga, S("ID")); }
    // The row amount of the document kind.
    double importo(TDataModuleLert& lert, double prezzo, double q, double s1, double s2, double s3) const
    {
        switch (doc) {
        case Documento::NotaCliente: return double(lert.ImportoRigaDDT(prezzo, q, s1, s2, s3));
        case Documento::FatturaCliente: return double(lert.ImportoRigaFatture(prezzo, q, s1, s2, s3));
        case Documento::NotaFornitore: return double(lert.ImportoRigaDDTCar(prezzo, q, s1, s2, s3));
        case Documento::FatturaFornitore: return double(lert.ImportoRigaFattureCar(prezzo, q, s1, s2, s3));
        }
        return 0;
    }
    // The kit row's amount: the source IMPORTO in mode "T", computed from
    // the price and "Q.EVADERE" otherwise.
    QVariant importoRiga(TDataModuleLert& lert) const
    {
        // Mode "T" keeps the amount already stored on the source row, so it is not rounded or
        // discounted a second time here.
        if (modoT) return campo(*riga, S("IMPORTO"));
        return importo(lert, numero(*riga, S("PREZZOUNITARIO")), numero(*riga, S("Q.EVADERE")),
                       numero(*riga, S("SCONTO")), numero(*riga, S("SCONTO2")), numero(*riga, S("SCONTO3")));
    }
};

namespace
{

// The order movement of the row: closed (mode "T") or moved on by the
// quantities delivered and cancelled now. A failure raises ErroreScrittura
// through the call's scope.
void aggiornaMovimento(plat::Dataset& d, bool modoT, TAmbitoElab& scrittura)
{
    const QString idMov = testo(d, S("ID"));
    // A row without an order movement is still copied into the document; there is just no order to
    // update.
    if (idMov.isEmpty()) return;
    if (modoT) {
        // Sets an absolute value, so running it twice gives the same result: 10 ordered and 2
        // cancelled always give 8 delivered. The other branch adds to the stored quantities, so
        // running that one twice would count the delivery twice.
        scrittura.Esegui(S("UPDATE MOVORD SET QUANTITAEVASA = COALESCE(QUANTITAORDINATA, 0) - "
                           "COALESCE(QUANTITAANNULLATA, 0) WHERE ID = :ID"),
                         {{S("ID"), idMov}});
    } else {
        // Example: 10 ordered, 4 delivered, 1 cancelled and 3 delivered now leave a remainder of
        // 2. If 2 are cancelled now, nothing stays open and BACKORD becomes 0; if 0 are cancelled
        // now, BACKORD is written back with the value of the source row.
        const double evadere = numero(d, S("Q.EVADERE")), annullare = numero(d, S("Q.ANNULLARE"));
        // Nothing left open: ordered less delivered, cancelled and now
        // delivered equals what is cancelled now (whole numbers).
        const qint64 resto = qRound64(numero(d, S("Q.ORDINATA"))) - qRound64(numero(d, S("Q.EVASA"))) -
                             qRound64(numero(d, S("Q.ANNULLATA"))) - qRound64(evadere);
        const QVariant backord = resto == qRound64(annullare) ? QVariant(0) : campo(d, S("BACKORD"));
        // The sums are made on the stored quantities, with null counted as 0, and not on the
        // figures shown in the source row. The two new quantities are therefore added to what the
        // record holds at the time of the update.
        scrittura.Esegui(
            S("UPDATE MOVORD SET QUANTITAEVASA = COALESCE(QUANTITAEVASA, 0) + :EVADERE, "
              "QUANTITAANNULLATA = COALESCE(QUANTITAANNULLATA, 0) + :ANNULLARE, BACKORD = :BACKORD "
              "WHERE ID = :ID"),
            {{S("EVADERE"), evadere}, {S("ANNULLARE"), annullare}, {S("BACKORD"), backord}, {S("ID"), idMov}});
    }
}

// The stock progressives of the row's article on the document's warehouse,
// on a transaction of their own after the commit.
bool ricalcolaRiporto(TDataModuleVelmoElab& m, const QString& magazzino, const QString& codice,
                      const QString& estensione)
{
    TDataModuleWarf* mag = m.Magazzino();
    if (!mag) return false;
    try {
        QString apertura;
        // The current warehouse already has its opening at hand in the warehouse module; another
        // one needs a lookup of its own, and the current opening would belong to the wrong
        // warehouse.
        if (magazzino != mag->MagazzinoCorrente)
            m.AperturaMagazzino(magazzino, apertura);
        else
            apertura = mag->IDAperturaCorrente;
        // The transaction is separate from the one that wrote the rows, so a failure in the
        // recalculation cannot undo the committed document.
        auto motore = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, m.Contesto());
        // The moment passed is the last second of today rather than the present time, so anything
        // dated today is not later than it.
        motore->ImpostaApertura(magazzino.toInt(), apertura.toInt(),
                                QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
        motore->CaricaArticolo(codice, estensione);
        motore->CalcolaEMemorizza(true);
        return true;
    } catch (const std::exception& e) {
        // The rows are committed already: the user learns that the stock
        // figures of the article are behind.
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        errore(S("Fallito il ricalcolo progressivi durante il riporto del prodotto ") + codice + S(":") +
               QLatin1Char('\r') + (db ? db->text() : QString::fromStdString(e.what())));
        // False here means that the stock figures were not recomputed, while the rows stay
        // written. The entry points hand this value on to their caller.
        return false;
    }
}

// The warehouse of the order movement `idMov` (empty when it has none or
// there is no movement), read on the main transaction.
QString magazzinoMovimento(TDataModuleVelmoElab& m, const QString& idMov)
{
    if (idMov.isEmpty()) return QString();
    TTabXForm* ctx = m.Contesto();
    try {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, S("SELECT MAGAZZINO FROM MOVORD WHERE ID = :ID"), {{S("ID"), idMov}});
        q.open();
        // No record and a null warehouse both give the empty text, which ricalcolaRiportoMovimento
        // takes as no second warehouse to recompute.
        const QString mag = q.eof() || q.field(0)->isNull() ? QString() : q.field(0)->asString().trimmed();
        q.close();
        return mag;
    } catch (const std::exception&) {
        return QString();
    }
}

// The progressives the copied row changed: the article in the document's
// warehouse and, when the order was committed in another one, there too,
// where the quantities fulfilled on its movement count.
bool ricalcolaRiportoMovimento(TDataModuleVelmoElab& m, const QString& magazzino, const QString& idMov,
                               const QString& codice, const QString& estensione)
{
    // The result is kept and not returned at once, because a failure on the document's warehouse
    // must not stop the recalculation of the order's warehouse.
    const bool documento = ricalcolaRiporto(m, magazzino, codice, estensione);
    const QString ordine = magazzinoMovimento(m, idMov);
    // With the same warehouse on both sides one recalculation is enough. Example: document in 1
    // and order in 1 runs once; document in 1 and order in 2 runs for 1 and then for 2.
    if (ordine.isEmpty() || ordine == magazzino) return documento;
    // The call stands before && on purpose: with documento first, a failed first recalculation
    // would short-circuit the second one away.
    return ricalcolaRiporto(m, ordine, codice, estensione) && documento;
}

// The hold of the warehouses the copied row moves: the document's and
// the order movement's. nullptr, with the user told why, while a closing
// holds one of them: nothing is written then.
std::unique_ptr<TPresaMagazzino> presaRiporto(TDataModuleVelmoElab& m, const QString& magazzino, const QString& idMov)
{
    try {
        // Both warehouses are taken together in one object, which the caller keeps until it
        // returns. The list can hold the same number twice, or 0 where a warehouse text is empty,
        // since toInt() gives 0 for it.
        return std::make_unique<TPresaMagazzino>(
            m.Contesto()->IBDatabase1, QList<int>{magazzino.toInt(), magazzinoMovimento(m, idMov).toInt()});
    } catch (const TPresaRifiutata& e) {
        // A refused hold shows its own explanation, while a database error gets the general
        // transfer message. In both cases the null result makes the caller stop before it writes.
        errore(e.testo());
    } catch (const plat::DbError& e) {
        errore(S("Errore interno durante il riporto") + QLatin1Char('\r') + e.text());
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- entry points

bool TDataModuleVelmoElab::RiportaRigaDDTC(const QString& idDDT, plat::Dataset& riga, const QString& modo)
{
    // The four entry points differ just in the values they put in TRiporto; the work is shared by
    // one routine for customers and one for suppliers. The row is passed by address and must
    // outlive the call.
    TRiporto r;
    r.doc = TRiporto::Documento::NotaCliente;
    r.id = idDDT;
    r.riga = &riga;
    r.modo = modo;
    r.appoggio = TRigheAppoggio::PerNota();
    return riportaRigaCliente(r);
}

bool TDataModuleVelmoElab::RiportaRigaFTC(const QString& idFattura, plat::Dataset& riga, const QString& modo)
{
    TRiporto r;
    r.doc = TRiporto::Documento::FatturaCliente;
    r.id = idFattura;
    r.riga = &riga;
    r.modo = modo;
    // Notes and invoices name some columns differently, quantity among them, so the staging layout
    // has to agree with the document kind set above. A mismatch would put the values under names
    // the row table does not use.
    r.appoggio = TRigheAppoggio::PerFattura();
    return riportaRigaCliente(r);
}

bool TDataModuleVelmoElab::RiportaRigaDDTF(const QString& idDDTCar, plat::Dataset& riga, const QString& modo)
{
    // The staging layout is not chosen here, because the supplier routine writes at most one row
    // and never explodes kits.
    TRiporto r;
    r.doc = TRiporto::Documento::NotaFornitore;
    r.id = idDDTCar;
    r.riga = &riga;
    r.modo = modo;
    return riportaRigaFornitore(r);
}

bool TDataModuleVelmoElab::RiportaRigaFTF(const QString& idFatturaCar, plat::Dataset& riga, const QString& modo)
{
    TRiporto r;
    r.doc = TRiporto::Documento::FatturaFornitore;
    r.id = idFatturaCar;
    r.riga = &riga;
    r.modo = modo;
    return riportaRigaFornitore(r);
}

double TDataModuleVelmoElab::PrezzoArticoloFascie(const QString& fascia, const QString& articolo,
                                                  const QString& estensione, const QString& quantita,
                                                  const QString& agente)
{
    try {
        // A price of 0 stands for "no band price": the option is off, the band is blank or,
        // through the catch below, the lookup failed. Callers cannot tell these cases from a true
        // price of 0.
        if (ValoreTabX(S("DocAbilitaFasce"), false) != QLatin1String("1") || fascia.trimmed().isEmpty()) return 0;
        TDataModuleWarf* mag = ModuloMagazzino ? *ModuloMagazzino : nullptr;
        TTabXForm* ctx = Contesto();
        // The warehouse module supplies the number of price decimals; without it, two are used.
        return PrezzoFasciaDaProcedura(ctx->IBDatabase1, ctx->IBTransaction1, mag ? mag->Decimali : 2, fascia, articolo,
                                       estensione, quantita, agente);
    } catch (const std::exception&) {
        return 0;
    }
}

// ---------------------------------------------------------------- customer rows

bool TDataModuleVelmoElab::riportaRigaCliente(TRiporto& r)
{
    TDataModuleLert* lert = Documenti();
    // Without the documents module or the warehouse module the call ends with false and no
    // message, before any read or write.
    if (!lert || !Magazzino()) return false;
    TTabXForm* ctx = Contesto();
    plat::Dataset& d = *r.riga;
    r.leggi();
    QString descrizioneFallita;
    try {
        // Fills r.magazzino from the document header. The hold and the recalculation after the
        // commit both rely on it, so it has to come before them.
        MagazzinoLinea(QString(), r.tabellaTestata(), r.id, r.magazzino);
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, S("SELECT CODICECLIENTE FROM ") + r.tabellaTestata() + S(" WHERE ID = :ID"),
                          {{S("ID"), r.id}});
        q.open();
        if (!q.eof()) r.cliente = q.field(0)->asString().trimmed();
        q.close();
        // The customer's usual VAT code and technical notes are defaults. Without a customer they
        // stay empty: no VAT fallback is available, and no explosion mode can be read from the
        // notes.
        if (!r.cliente.isEmpty()) {
            ImpostaIstruzione(q, S("SELECT CODIVAABITUALE, NOTETECNICHE FROM CLIENTI WHERE CODICE = :CODICE"),
                              {{S("CODICE"), r.cliente}});
            q.open();
            if (!q.eof()) {
                r.codIvaAbituale = q.field(0)->value();
                r.noteTecniche = q.field(1)->asString();
            }
            q.close();
        }

        // Mode "S" with nothing to deliver only cancels: no rows.
        const bool salta = !r.modoT && vuotoOZero(testo(d, S("Q.EVADERE")));
        // Skipping the rows does not skip the order: the movement update further down still runs
        // and records the cancelled quantity.
        if (!salta) {
            // Three outcomes: negative stops the transfer with nothing written, 0 means that the
            // article goes in as one ordinary row staged below, and 1 means that the kit rows are
            // already staged.
            const int kit = esplodiKitRiporto(r);
            if (kit < 0) return false;
            if (kit == 0) {
                TRigheAppoggio& a = r.appoggio;
                const int i = a.Aggiungi();
                a.Imposta(i, S("CODICEARTICOLO"), r.codice);
                a.Imposta(i, S("ESTENSIONECODICE"), r.estensione);
                for (const char* c : {"DESCRIZIONE", "NUMERATA", "UDM", "PREZZOUNITARIO", "SCONTO", "SCONTO2",
                                      "SCONTO3", "PERCPROVVIGIONE", "AGENTE", "NOTE", "CODICECARTONE", "SERIALECARTONE",
                                      "SERIALECARTONEASSEGNATO"})
                    a.Imposta(i, S(c), campo(d, S(c)));
                a.Imposta(i, r.campoQuantita(), r.quantita);
                a.Imposta(i, S("IMPORTO"), r.importoRiga(*lert));
                QVariant iva;
                const QString codIva = testo(d, S("CODIVA"));
                // The row's own VAT code wins. Without one, an invoice row takes the customer's
                // usual code, while a note row takes it just when it has a price: a note row with
                // price "0" and no code is stored with no VAT code.
                if (!vuotoOZero(codIva))
                    iva = codIva;
                else if (r.fattura() || !vuotoOZero(testo(d, S("PREZZOUNITARIO"))))
                    iva = r.codIvaAbituale;
                a.Imposta(i, S("CODIVA"), iva);
                // From here the source and destination names differ: NUMEROSERIALE goes to
                // SERIALE, UBICAZIONEMERCE to UBICAZIONE, DATASCADENZAMERCE to DATASCADENZA.
                // RIFMOVORD ties the new row to the order movement it fulfils.
                a.Imposta(i, S("SERIALE"), campo(d, S("NUMEROSERIALE")));
                a.Imposta(i, S("UBICAZIONE"), campo(d, S("UBICAZIONEMERCE")));
                a.Imposta(i, S("DATASCADENZA"), campo(d, S("DATASCADENZAMERCE")));
                a.Imposta(i, S("RIFMOVORD"), campo(d, S("ID")));
            }
        }
    } catch (const plat::DbError& e) {
        errore(S("Errore interno durante il riporto del prodotto ") + r.codice + QLatin1Char('\r') + e.text());
        return false;
    }

    // Held until the progressives are recomputed.
    const auto presa = presaRiporto(*this, r.magazzino, r.idMovimento());
    // The staging, with the kit dialog that may wait for the user, is over by now, so the
    // warehouses are not held during that wait. The hold is declared before the write scope and so
    // is destroyed after it, on every way out.
    if (!presa) return false;
    TAmbitoElab ambito(*this, StileTransazione::Principale, FileIstruzioni::DMVelmoElab);
    try {
        // Rows after the highest of the document.
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, S("SELECT MAX(NRIGA) FROM ") + r.tabellaRighe() + S(" WHERE ") + r.chiave() + S(" = :ID"),
                          {{S("ID"), r.id}});
        q.open();
        // MAX gives null for a document without rows, which counts as 0, so the first row gets
        // number 1. With a highest number of 7, three staged rows become 8, 9 and 10; a blank row
        // uses up a number too.
        int nriga = q.eof() || q.field(0)->isNull() ? 0 : q.field(0)->asInteger();
        q.close();
        const TRigheAppoggio& a = r.appoggio;
        for (int i = 0; i < a.Righe(); ++i) {
            // Remembered outside the try block so that the error message can name the very row
            // that failed, which in a kit may be a component.
            descrizioneFallita = a.Valore(i, S("DESCRIZIONE")).toString();
            QStringList colonne{r.chiave(), S("NRIGA")};
            ParametriSql par{{r.chiave(), r.id}, {S("NRIGA"), ++nriga}};
            // The blank row after a kit group is written with its key only.
            if (!a.Vuota(i)) {
                // Column names and parameters are added in pairs. The INSERT text is built from
                // the names alone, so a column without its parameter, or the reverse, would break
                // the statement.
                for (const TRigheAppoggio::TCampo& c : a.Campi()) {
                    colonne << c.Nome;
                    QVariant v = a.Valore(i, c.Nome);
                    // The size-grid mark is a whole number wherever the
                    // archive keeps it as a text.
                    if (c.Nome == QLatin1String("NUMERATA") && !v.isNull() &&
                        v.toDouble() == double(qRound64(v.toDouble())))
                        v = qRound64(v.toDouble());
                    par.push_back({c.Nome, v});
                }
            }
            ambito.Esegui(TestoInserimento(r.tabellaRighe(), colonne), par);
        }
        // The rows are done, so a failure from here on is reported with the description of the
        // source row instead of that of the last component written.
        descrizioneFallita = testo(d, S("DESCRIZIONE"));
        // Runs in the same scope as the inserts and before the commit, so the document rows and
        // the quantities on the order are confirmed together.
        aggiornaMovimento(d, r.modoT, ambito);
        // Production barcodes of the order's work units (outgoing notes).
        const QString idMov = r.idMovimento();
        if (r.doc == TRiporto::Documento::NotaCliente && !idMov.isEmpty() &&
            ValoreTabX(S("AbilitaRilevazioneTempi"), false) == QLatin1String("1")) {
            try {
                // The inner query goes from the order movement to the work units of the same order
                // and article, treating a null extension as equal to an empty one. The delivered
                // quantity is added to each barcode record of those work units.
                ambito.Esegui(S("UPDATE BARCODEUNICILAV SET CONSEGNATO = COALESCE(CONSEGNATO, 0) + :QTA "
                                "WHERE IDLAVORAZIONE IN (SELECT B.IDLAVORAZIONE FROM MOVORD A "
                                "LEFT JOIN BARCODEUNICILAV B ON A.RIFIDDOC = B.ORDINE "
                                "AND A.CODICEARTICOLO = B.CODICEARTICOLO "
                                "AND COALESCE(A.ESTENSIONECODICEART, '') = COALESCE(B.ESTENSIONECODICEARTICOLO, '') "
                                "WHERE A.ID = :ID AND B.IDLAVORAZIONE IS NOT NULL)"),
                              {{S("QTA"), r.quantita}, {S("ID"), idMov}});
            } catch (const ErroreScrittura&) {
                // This step has its own message, which points to the statement file. The return
                // comes before Conferma, so the rows and the order update made above are left
                // unconfirmed as well.
                errore(S("Errore interno durante l'aggiornamento lavorazioni. Controllare il file ") +
                       ambito.PercorsoFile());
                return false;
            }
        }
        ambito.Conferma();
    } catch (const ErroreScrittura&) {
        errore(
            MessaggioErroreIstruzione(*ctx, S("il riporto del prodotto "), r.codice + S(" - ") + descrizioneFallita));
        return false;
    } catch (const plat::DbError& e) {
        errore(S("Errore interno durante il riporto del prodotto ") + r.codice + QLatin1Char('\r') + e.text());
        return false;
    }
    // The rows are committed at this point and the hold is still in force. A false result from
    // here means that a recalculation failed, not that the row is missing from the document, so
    // repeating the transfer would add it again.
    return ricalcolaRiportoMovimento(*this, r.magazzino, r.idMovimento(), r.codice, r.estensione);
}

// ---------------------------------------------------------------- supplier rows

bool TDataModuleVelmoElab::riportaRigaFornitore(TRiporto& r)
{
    // Stricter than the customer routine, which treats any mode other than "T" as "S": here an
    // unknown mode ends the call before anything is read.
    if (r.modo != QLatin1String("T") && r.modo != QLatin1String("S")) return false;
    TDataModuleLert* lert = Documenti();
    if (!lert || !Magazzino()) return false;
    TTabXForm* ctx = Contesto();
    plat::Dataset& d = *r.riga;
    r.leggi();
    MagazzinoLinea(QString(), r.tabellaTestata(), r.id, r.magazzino);
    // No dialog opens in this routine, so the hold can be taken before the row is built. It lasts
    // past the commit until the recalculation returns.
    const auto presa = presaRiporto(*this, r.magazzino, r.idMovimento());
    if (!presa) return false;
    TAmbitoElab ambito(*this, StileTransazione::Principale, FileIstruzioni::DMVelmoElab);
    try {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, S("SELECT MAX(NRIGA) FROM ") + r.tabellaRighe() + S(" WHERE ") + r.chiave() + S(" = :ID"),
                          {{S("ID"), r.id}});
        q.open();
        // One row at most is written, so the next number is worked out once: no rows gives 1, a
        // highest number of 7 gives 8.
        const int nriga = (q.eof() || q.field(0)->isNull() ? 0 : q.field(0)->asInteger()) + 1;
        q.close();
        // In mode "S" with nothing to deliver no row is inserted, but the movement update after
        // this block still runs, so a pure cancellation reaches the order.
        if (r.modoT || !vuotoOZero(testo(d, S("Q.EVADERE")))) {
            QStringList colonne{r.chiave(), S("NRIGA"), S("CODICEARTICOLO"), S("ESTENSIONECODICE"), S("DESCRIZIONE")};
            // Blank texts are stored as NULL, so the columns do not mix empty texts and nulls.
            // Other types pass unchanged: "  " becomes NULL while the number 0 stays 0.
            auto vuotoNull = [](const QVariant& v) {
                return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) ? QVariant()
                                                                                                            : v;
            };
            ParametriSql par{{r.chiave(), r.id},
                             {S("NRIGA"), nriga},
                             {S("CODICEARTICOLO"), vuotoNull(r.codice)},
                             {S("ESTENSIONECODICE"), vuotoNull(r.estensione)},
                             {S("DESCRIZIONE"), vuotoNull(campo(d, S("DESCRIZIONE")))}};
            // Adds the column and its parameter in one step, which keeps the two lists matched,
            // and applies the blank-to-NULL rule to every value that goes through it.
            auto aggiungi = [&](const QString& colonna, const QVariant& v) {
                colonne << colonna;
                par.push_back({colonna, vuotoNull(v)});
            };
            // The size-grid mark is written for incoming notes and left out for purchase invoices,
            // like the two carton columns further down.
            if (!r.fattura()) aggiungi(S("NUMERATA"), campo(d, S("NUMERATA")));
            aggiungi(S("UDM"), campo(d, S("UDM")));
            aggiungi(r.campoQuantita(), r.quantita);
            for (const char* c : {"PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3"}) aggiungi(S(c), campo(d, S(c)));
            aggiungi(S("IMPORTO"), r.importoRiga(*lert));
            // The VAT code comes from the source row alone; unlike customer rows, there is no
            // usual code to fall back on.
            aggiungi(S("CODIVA"), campo(d, S("CODIVA")));
            aggiungi(S("NOTE"), campo(d, S("NOTE")));
            aggiungi(S("SERIALE"), campo(d, S("NUMEROSERIALE")));
            aggiungi(S("UBICAZIONE"), campo(d, S("UBICAZIONEMERCE")));
            // The zero date of an empty date field is no expiry.
            QVariant scadenza = campo(d, S("DATASCADENZAMERCE"));
            // The field may arrive as a date with time or as a plain date. A null or unreadable
            // value gives an invalid date, which the next test turns into no expiry.
            const QDate data =
                scadenza.typeId() == QMetaType::QDateTime ? scadenza.toDateTime().date() : scadenza.toDate();
            // 30/12/1899 is day zero of the date type used by older database tools, so that day
            // and anything before it count as empty. A real expiry is stored as a date without its
            // time.
            if (!data.isValid() || data <= QDate(1899, 12, 30))
                scadenza = QVariant();
            else
                scadenza = data;
            aggiungi(S("DATASCADENZA"), scadenza);
            aggiungi(S("RIFMOVORD"), campo(d, S("ID")));
            if (!r.fattura()) {
                aggiungi(S("CODICECARTONE"), campo(d, S("CODICECARTONE")));
                aggiungi(S("SERIALECARTONE"), campo(d, S("SERIALECARTONE")));
            }
            ambito.Esegui(TestoInserimento(r.tabellaRighe(), colonne), par);
        }
        // Shares the scope with the insert, so the received row and the quantities on the order
        // are confirmed by the same commit.
        aggiornaMovimento(d, r.modoT, ambito);
        ambito.Conferma();
    } catch (const ErroreScrittura&) {
        errore(MessaggioErroreIstruzione(*ctx, S("il riporto del prodotto "),
                                         r.codice + S(" - ") + testo(d, S("DESCRIZIONE"))));
        return false;
    } catch (const plat::DbError& e) {
        errore(S("Errore interno durante il riporto del prodotto ") + r.codice + QLatin1Char('\r') + e.text());
        return false;
    }
    return ricalcolaRiportoMovimento(*this, r.magazzino, r.idMovimento(), r.codice, r.estensione);
}

// ---------------------------------------------------------------- kit explosion

namespace
{

// This tag is looked up in the customer's technical notes and gives the explosion mode; the next
// one is looked up in the notes of the outer kit article and gives the price band.
const QString kTagModo = QStringLiteral("<TIPO ESPLOSIONE DISTINTA=");
const QString kTagFascia = QStringLiteral("<FasciaRiferimento=");

QString testoNumero(double x)
{
    // Six decimals, then trailing zeros and a bare point are cut, and the point becomes a comma:
    // 2.5 goes from "2.500000" to "2,5". Cutting stops once the point is gone, so 10 gives "10"
    // and not "1".
    QString t = QString::number(x, 'f', 6);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The components of a bill in row order, with the unit and VAT code of
// their articles.
std::vector<distinta::TComponenteKit> leggiComponenti(plat::Query& q, const QString& codice, const QString& est0)
{
    // est0 must be "0" and not empty for an article without extension, because the bill's null
    // extension is compared as '0'. The left join keeps components that have no article record;
    // their unit and VAT code are then null.
    ImpostaIstruzione(
        q,
        S("SELECT D.CODICECOMPONENTE, D.ESTENSIONECODICECOMP, D.DESCRIZIONECOMPONENTE, D.PREZZO, "
          "D.QUANTITACOMPONENTE, D.NOSTAMPAFT, A.UDM, A.CODIVA FROM DISTINT D "
          "LEFT JOIN ANAMAG A ON A.CODICE = D.CODICECOMPONENTE "
          "AND COALESCE(A.ESTENSIONE, '') = COALESCE(D.ESTENSIONECODICECOMP, '') "
          "WHERE D.CODICEARTICOLO = :CODICE AND COALESCE(D.ESTENSIONECODICE, '0') = :EST ORDER BY D.NRIGA"),
        {{S("CODICE"), codice}, {S("EST"), est0}});
    std::vector<distinta::TComponenteKit> c;
    for (q.open(); !q.eof(); q.next()) {
        distinta::TComponenteKit k;
        k.Codice = q.field(0)->asString().trimmed();
        k.Estensione = q.field(1)->asString().trimmed();
        k.Descrizione = q.field(2)->asString();
        k.Prezzo = q.field(3)->isNull() ? 0 : q.field(3)->asFloat();
        k.Quantita = q.field(4)->isNull() ? 0 : q.field(4)->asFloat();
        k.NoStampaFt = !q.field(5)->isNull() && q.field(5)->asInteger() == 1;
        k.Udm = q.field(6)->asString();
        // Kept as a variant so that a component without a VAT code stays distinguishable from one
        // with a code.
        k.CodIva = q.field(7)->value();
        c.push_back(k);
    }
    q.close();
    return c;
}

int righeDistinta(plat::Query& q, const QString& codice, const QString& est0)
{
    // Uses the same condition on article and extension as leggiComponenti, so a count above 0
    // means that the latter finds rows. A count of 0 means the article has no bill.
    ImpostaIstruzione(q,
                      S("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                        "AND COALESCE(ESTENSIONECODICE, '0') = :EST"),
                      {{S("CODICE"), codice}, {S("EST"), est0}});
    q.open();
    const int n = q.eof() ? 0 : q.field(0)->asInteger();
    q.close();
    return n;
}

void messaggioTag(const QString& valore, const QString& tag, const QString& dove)
{
    // The accented letter is why this literal goes through fromUtf8 while the others use S().
    errore(S("Il valore \"") + valore + S("\" del tag ") + tag + S(" nelle note ") + dove +
           QString::fromUtf8(" non è un numero intero"));
}

} // namespace

int TDataModuleVelmoElab::esplodiKitRiporto(TRiporto& r)
{
    // Both options must be "1" for kits to be exploded here; otherwise 0 sends the caller to the
    // ordinary single row.
    if (ValoreTabX(S("AbilitaTagSpecialiDistinte"), false) != QLatin1String("1") ||
        ValoreTabX(S("DisabilitaDistinteOrdini"), false) != QLatin1String("1"))
        return 0;
    TTabXForm* ctx = Contesto();
    TDataModuleLert* lert = Documenti();
    TDataModuleWarf* mag = Magazzino();
    if (!lert || !mag) return -1;
    plat::Dataset& d = *r.riga;
    // est0 serves the queries that compare a null extension as '0'. The rows written keep
    // r.estensione, so the substitute "0" does not end up in the document.
    const QString est0 = r.estensione.isEmpty() ? S("0") : r.estensione;
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    if (righeDistinta(q, r.codice, est0) == 0) return 0;

    int modo = 0;
    QString grezzo;
    // A tag whose value is not a whole number stops the transfer, so the user can correct the
    // notes. A mode of 0 is not an error: it leads to the dialog below.
    if (distinta::LeggiTagIntero(r.noteTecniche, kTagModo, modo, grezzo) == distinta::EsitoTag::NonIntero) {
        messaggioTag(grezzo, kTagModo, S("del cliente ") + r.cliente);
        return -1;
    }
    if (ValoreTabX(S("CasiEsplDistArt"), false) == QLatin1String("1")) {
        ImpostaIstruzione(
            q, S("SELECT TIPOARTICOLO FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '0') = :EST"),
            {{S("CODICE"), r.codice}, {S("EST"), est0}});
        q.open();
        const QString tipo = q.eof() ? QString() : q.field(0)->asString().trimmed();
        q.close();
        // With this option on, just articles of type "K" are exploded. Any other article that has
        // a bill is transferred as one ordinary row.
        if (tipo != QLatin1String("K")) return 0;
    }

    // The quantity is kept twice: as text, to show in the dialog exactly as the row has it, and as
    // a number for the kit calculation.
    const QString testoQuantitaTestata = testo(d, r.modoT ? S("QUANTITAINCIFRE") : S("Q.EVADERE"));
    const double quantitaTestata = numero(d, r.modoT ? S("QUANTITAINCIFRE") : S("Q.EVADERE"));
    if (modo == 0) {
        // The dialog in its transfer form: the mode only, over the row's
        // own quantity and discounts.
        TRipDistForm f(nullptr, ctx, r.codice, est0, r.cliente);
        // The dialog is shared with other uses, so the controls for selecting components and
        // suppliers are hidden here and just the choice of mode remains.
        for (QWidget* w : std::initializer_list<QWidget*>{f.ButtonSelTutto, f.ButtonDeselTutto, f.ButtonSelForn,
                                                          f.ButtonChiudi, f.ButtonFornitori, f.ComboFornitori})
            w->hide();
        f.EditCodiceArticolo->setText(r.codice);
        f.EditEstensioneCodice->setText(r.estensione);
        f.EditSconto1->setText(testo(d, S("SCONTO")));
        f.EditSconto2->setText(testo(d, S("SCONTO2")));
        f.EditSconto3->setText(testo(d, S("SCONTO3")));
        f.EditQuantita->setText(testoQuantitaTestata);
        for (QLineEdit* e : {f.EditSconto1, f.EditSconto2, f.EditSconto3, f.EditQuantita}) {
            e->setReadOnly(true);
            QPalette p = e->palette();
            p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
            e->setPalette(p);
        }
        // Cuts every receiver off the grid's double click, so the component list serves for
        // viewing alone while the mode is chosen.
        QObject::disconnect(f.GridDistint, &QAbstractItemView::doubleClicked, nullptr, nullptr);
        f.PrimoNelTab(f.GridDistint);
        f.GridDistint->setFocus();
        f.showModal();
        // showModal() returns once the dialog is closed, and the choice is then read from the
        // form, which is still alive here. It is translated into the same mode numbers that the
        // customer's tag uses.
        modo = distinta::ModoDaScelta(f.Scelta);
    }

    const bool fattura = r.fattura();
    const QString agente = fattura ? QString() : testo(d, S("AGENTE"));
    std::vector<distinta::TComponenteKit> componenti;
    distinta::TRigaKitOrigine kit;
    // Outside modes 1 to 8 the component list stays empty, and the explosion gets the kit data
    // alone.
    if (modo >= 1 && modo <= 8) componenti = leggiComponenti(q, r.codice, est0);
    if (modo >= 1 && modo <= 4) {
        // Every component row takes the kit's own price for the customer.
        QString data;
        if (r.modoT) {
            // The date decides which price applies. Mode "T" prefers the order date, when the row
            // has that field, over the document's own date; the other mode reads it from the order
            // movement. Without a movement the date stays empty.
            const QVariant v = d.findField(S("RIFDATADOC")) ? campo(d, S("RIFDATADOC")) : campo(d, S("DATADOCUMENTO"));
            data = v.toDate().toString(S("dd/MM/yyyy"));
        } else if (!r.idMovimento().isEmpty()) {
            ImpostaIstruzione(q, S("SELECT RIFDATADOC FROM MOVORD WHERE ID = :ID"), {{S("ID"), r.idMovimento()}});
            q.open();
            if (!q.eof()) data = q.field(0)->asDate().toString(S("dd/MM/yyyy"));
            q.close();
        }
        TArticolo articolo;
        articolo.Codice = r.codice;
        articolo.Estensione = r.estensione;
        QString messaggio;
        // The article is decoded once, before the loop, since all components are priced as the kit
        // itself. If it is not found, PrezzoRiga keeps its initial value.
        const bool trovato = lert->DecodificaArticolo(articolo, messaggio);
        for (distinta::TComponenteKit& c : componenti) {
            if (!trovato) continue;
            // A fresh copy for each component, because PrezzoArticolo writes its result into the
            // article and one component's price must not carry over to the next.
            TArticolo a = articolo;
            // The price is asked for the component's total quantity: 2.5 per kit and 4 kits give
            // "10".
            mag->PrezzoArticolo(r.cliente, data, testoNumero(c.Quantita * r.quantita), agente, a);
            c.PrezzoRiga = a.PrezzoVendita;
        }
    } else if ((modo == 7 || modo == 8) && componenti.size() == 1) {
        // A kit of one inner kit: the inner kit's components, priced from
        // the band the outer kit names.
        const distinta::TComponenteKit interno = componenti.front();
        const QString estInterno = interno.Estensione.isEmpty() ? S("0") : interno.Estensione;
        // If the single component has no bill of its own, it stays in the list as an ordinary
        // component and band prices are not switched on.
        if (righeDistinta(q, interno.Codice, estInterno) > 0) {
            // interno is a copy, not a reference: this assignment replaces the vector it was taken
            // from.
            componenti = leggiComponenti(q, interno.Codice, estInterno);
            kit.PrezziDaFascia = true;
            // The article's notes are matched on the exact extension here. An equality test never
            // matches null in SQL, so the empty extension needs its own statement with IS NULL.
            if (r.estensione.isEmpty())
                ImpostaIstruzione(q, S("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE IS NULL"),
                                  {{S("CODICE"), r.codice}});
            else
                ImpostaIstruzione(q, S("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE = :EST"),
                                  {{S("CODICE"), r.codice}, {S("EST"), r.estensione}});
            q.open();
            const QString note = q.eof() ? QString() : q.field(0)->asString();
            q.close();
            int fascia = 0;
            QString testoFascia;
            if (distinta::LeggiTagIntero(note, kTagFascia, fascia, testoFascia) == distinta::EsitoTag::NonIntero) {
                messaggioTag(testoFascia, kTagFascia, S("dell'articolo ") + r.codice);
                return -1;
            }
            // PrezzoArticoloFascie gives 0 when band prices are switched off or the lookup fails,
            // so a component may enter the explosion with a band price of 0.
            for (distinta::TComponenteKit& c : componenti)
                c.PrezzoFascia = PrezzoArticoloFascie(QString::number(fascia), c.Codice, c.Estensione,
                                                      testoNumero(c.Quantita), agente);
        }
    }

    kit.Codice = r.codice;
    kit.Estensione = r.estensione;
    kit.Descrizione = testo(d, S("DESCRIZIONE"));
    kit.Udm = testo(d, S("UDM"));
    kit.Note = campo(d, S("NOTE")).toString();
    kit.Numerata = campo(d, S("NUMERATA"));
    kit.Quantita = r.quantita;
    kit.QuantitaTestata = quantitaTestata;
    kit.Prezzo = campo(d, S("PREZZOUNITARIO"));
    kit.Sconto1 = campo(d, S("SCONTO"));
    kit.Sconto2 = campo(d, S("SCONTO2"));
    kit.Sconto3 = campo(d, S("SCONTO3"));
    // In mode "T" this is the amount stored on the source row, otherwise the one computed by the
    // rule of the document kind, as for a row that is not a kit.
    kit.Importo = r.importoRiga(*lert);
    kit.Provvigione = campo(d, S("PERCPROVVIGIONE"));
    kit.Agente = campo(d, S("AGENTE"));
    kit.CodIva = campo(d, S("CODIVA"));
    kit.CodIvaAbituale = r.codIvaAbituale;
    kit.DescrStdArticoliComposti = lert->DescrStdArticoliComposti;
    // A price held as text may have a decimal comma, so it is converted to a number. A null price
    // is not touched and stays distinct from 0.
    if (kit.Prezzo.typeId() == QMetaType::QString) kit.Prezzo = numero(d, S("PREZZOUNITARIO"));

    distinta::TPoliticaKit politica;
    // The explosion computes its amounts through this function, so kit rows follow the same rule
    // as ordinary rows of the document. It captures r by reference and must not be kept beyond
    // this call.
    politica.Importo = [&r, lert](double p, double q, double s1, double s2, double s3) {
        return r.importo(*lert, p, q, s1, s2, s3);
    };
    politica.ImportoKitSuiComponenti = true;
    politica.TestataModo5Prezzata = true;
    politica.RigaVuotaDopoGruppo = true;
    // Commissions and the size-grid mark belong to notes and are switched off for invoices, in
    // line with the agent left empty above.
    politica.Provvigioni = !fattura;
    politica.Numerata = !fattura;
    politica.IvaAbitualeSeManca = true;

    TRigheAppoggio& a = r.appoggio;
    for (const distinta::TRigaKit& k : distinta::EsplodiKit(modo, kit, componenti, politica)) {
        const int i = a.Aggiungi();
        // The row has already been added, so it stays in the staging without values. The writer
        // recognises it as blank and inserts it with its key and number alone, as a separator
        // after the kit.
        if (k.Vuota()) continue;
        a.Imposta(i, S("CODICEARTICOLO"), k.Codice);
        a.Imposta(i, S("ESTENSIONECODICE"), k.Estensione);
        a.Imposta(i, S("DESCRIZIONE"), k.Descrizione);
        a.Imposta(i, S("NUMERATA"), k.Numerata);
        a.Imposta(i, S("UDM"), k.Udm);
        a.Imposta(i, r.campoQuantita(), k.Quantita);
        a.Imposta(i, S("PREZZOUNITARIO"), k.Prezzo);
        a.Imposta(i, S("SCONTO"), k.Sconto1);
        a.Imposta(i, S("SCONTO2"), k.Sconto2);
        a.Imposta(i, S("SCONTO3"), k.Sconto3);
        a.Imposta(i, S("IMPORTO"), k.Importo);
        a.Imposta(i, S("PERCPROVVIGIONE"), k.Provvigione);
        a.Imposta(i, S("AGENTE"), k.Agente);
        a.Imposta(i, S("CODIVA"), k.CodIva);
        a.Imposta(i, S("NOTE"), k.Note);
        // Serial number, location, expiry and the link to the order movement go just to the rows
        // marked as carrying the source data. Copying them to all the rows would tie the same
        // movement to several document rows.
        if (k.DatiOrigine) {
            a.Imposta(i, S("SERIALE"), campo(d, S("NUMEROSERIALE")));
            a.Imposta(i, S("UBICAZIONE"), campo(d, S("UBICAZIONEMERCE")));
            a.Imposta(i, S("DATASCADENZA"), campo(d, S("DATASCADENZAMERCE")));
            a.Imposta(i, S("RIFMOVORD"), campo(d, S("ID")));
        }
    }
    // Tells the caller that the staging is complete, so that it does not add the ordinary single
    // row as well.
    return 1;
}

} // namespace warf
