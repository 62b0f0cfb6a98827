/*
 * Carries out the commands of a document list: viewing and printing, showing the total to pay or
 * adding it to the notes, copy and paste, and the label that checks the instalments. Each command
 * works on the editor it is given, takes the current row's ID from the list and passes that ID to
 * its later steps, since a reload can move the list. Commands that may change data finish by
 * reloading the list, the print and notes ones on the same ID. What differs between kinds of
 * document comes in through callbacks and settings, so no state is kept here between calls.
 */
#include "documents/core/editor/ComandiListaDocumento.h"

#include <QLabel>
#include <QVariantList>
#include <cmath>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

void nessunRecord() { plat::messageDlg(QStringLiteral("Nessun record selezionato"), plat::MsgType::Confirmation, plat::mbOK); }

// The date of the current list row, or an invalid QVariant when the list is empty, has no such
// column or holds NULL there, so the receiver can tell a missing date from a real one.
QVariant dataLista(TEditorDocumento& f)
{
    plat::Field* d = f.ListaVuota() ? nullptr : f.QueryLista.findField(QStringLiteral("DATADOCUMENTO"));
    return d && !d->isNull() ? QVariant(d->asDate()) : QVariant();
}

// Opens the print window `s.Finestra` for the document; the answer of the
// opener is not used.
void apriStampa(TEditorDocumento& f, const TStampaDocumento& s, const QString& modo, const QString& id,
                std::map<QString, QVariant> valori = {})
{
    TRichiestaApertura r;
    r.Modo = modo;
    r.Codice = id;
    r.Valori = std::move(valori);
    // Set after the caller's values, so it replaces an entry of the same name; only the pointer
    // travels, so the object must outlive its use by the window.
    if (s.Allegati) r.Valori[QStringLiteral("Allegati")] = QVariant::fromValue<QObject*>(s.Allegati);
    f.ApriFinestraEditor(s.Finestra, r);
}

// The first steps of both print commands: the message of an empty list,
// the step before the window; false when the command stops there.
bool primaDellaStampa(TEditorDocumento& f, const TStampaDocumento& s, bool visualizza)
{
    if (f.ListaVuota()) {
        nessunRecord();
        if (s.AggiornaSeVuota) f.AggiornaLista();
        return false;
    }
    // What the line does before a print writes (a commitment, an unload):
    // a read-only user views and prints the document as it stands.
    if (s.PrimaDiStampa && !f.Stato.SolaLettura && !f.SolaLetturaProfilo()) s.PrimaDiStampa(visualizza);
    // The commitment may have reloaded the list.
    return !f.ListaVuota();
}

// Reads the header's notes from the archive rather than from the list, whose row may be out of
// date. A missing row and NULL notes both give an empty text. The transaction is started if needed
// and left open, and RiportaTotaleDaPagareNelleNote then writes in it.
QString noteDocumento(TEditorDocumento& f, const QString& id)
{
    TTabXForm* ctx = f.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A table name cannot be bound as a parameter, so it passes through checkedIdentifier before
    // joining the text; the ID is bound.
    ImpostaIstruzione(q, QStringLiteral("SELECT NOTE FROM ") + checkedIdentifier(f.Descrittore.TabellaTestata) +
                             QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    q.open();
    const QString note = q.eof() || q.field(0)->isNull() ? QString() : q.field(0)->asString();
    q.close();
    return note;
}

} // namespace

// ---------------------------------------------------------------- print

bool VisualizzaDocumento(TEditorDocumento& f, const TStampaDocumento& s, const QString& modo)
{
    if (!primaDellaStampa(f, s, true)) return false;
    // Read only after the preliminary step, which may have reloaded the list and moved it to
    // another row.
    const QString id = f.IdListaCorrente();
    if (s.PrimaDellaFinestra) s.PrimaDellaFinestra(id);
    apriStampa(f, s, modo, id);
    f.AggiornaLista(id);
    return true;
}

bool StampaDocumento(TEditorDocumento& f, const TStampaDocumento& s)
{
    if (!primaDellaStampa(f, s, false)) return false;
    const QString id = f.IdListaCorrente();
    // When the number of copies is not confirmed nothing is printed, but the step before the print
    // may already have written, so the list is reloaded all the same.
    if (!f.ConfermaCopieStampa(s.ParametroCopie)) {
        f.AggiornaLista(id);
        return false;
    }
    apriStampa(f, s, QStringLiteral("Stampa"), id, {{QStringLiteral("NCopie"), f.Contesto()->GetV(s.ParametroCopie)}});
    // The company's number of copies for the next print.
    f.RipristinaCopieStampa(s.ParametroCopie);
    f.AggiornaLista(id);
    return true;
}

// ---------------------------------------------------------------- total to pay and notes

void MostraTotaleDaPagare(TEditorDocumento& f, const std::function<double(const QString&)>& totale)
{
    if (f.ListaVuota()) {
        Avviso(QString::fromUtf8("La tabella è vuota"));
        return;
    }
    Informazione(QStringLiteral("Totale da pagare: ") + plat::floatToStr(totale(f.IdListaCorrente())));
}

// True only once the notes are written and committed. The new line goes after the existing notes,
// so a total added earlier stays where it is.
bool RiportaTotaleDaPagareNelleNote(TEditorDocumento& f, const QString& nomeFrase,
                                    const std::function<double(const QString&)>& totale)
{
    if (f.ListaVuota()) {
        Avviso(QString::fromUtf8("La tabella è vuota"));
        return false;
    }
    TTabXForm* ctx = f.Contesto();
    // The document the list stands on now, kept for the write.
    const QString id = f.IdListaCorrente();
    QString frase = f.ModuloDocumenti()->ValoreTabX(nomeFrase, false);
    if (frase.isEmpty()) frase = QStringLiteral("Totale da pagare:");
    if (!frase.endsWith(QLatin1Char(' '))) frase += QLatin1Char(' ');
    // Worked out before the try block: an exception from `totale` reaches the caller instead of
    // being shown as a failure to save the notes.
    frase += plat::floatToStr(totale(id));

    const QString sql = QStringLiteral("UPDATE ") + checkedIdentifier(f.Descrittore.TabellaTestata) +
                        QStringLiteral(" SET NOTE = :NOTE WHERE ID = :ID");
    // Declared outside the try block so that the handler can record them; they are still empty if
    // reading the notes is what failed.
    ParametriSql parametri;
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        const QString note = noteDocumento(f, id);
        // With notes "A", the default phrase and a total of 100, the result is "A", a carriage
        // return, then "Totale da pagare: 100"; empty notes take the phrase alone, without a
        // leading return.
        parametri = {{QStringLiteral("NOTE"), note.isEmpty() ? frase : note + QLatin1Char('\r') + frase},
                     {QStringLiteral("ID"), id.toLongLong()}};
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, sql, parametri);
        q.execSQL();
        // Makes the notes permanent while leaving the transaction active for whatever else is
        // using it.
        tr.commitRetaining();
    } catch (...) {
        // A rollback that fails too, as on a lost connection, must not leave the handler, or the
        // error would be neither recorded nor shown.
        try {
            if (tr.inTransaction()) tr.rollbackRetaining();
        } catch (...) {
        }
        SalvaErroreSql(sql, parametri);
        Errore(QStringLiteral("Errore interno durante il salvataggio delle note"));
        return false;
    }
    f.AggiornaLista(id);
    return true;
}

void ImpostaFraseNote(TEditorDocumento& f, const QString& nomeFrase, const std::function<bool(QString&)>& chiedi)
{
    TDataModuleLert* dm = f.ModuloDocumenti();
    QString frase = dm->ValoreTabX(nomeFrase, false);
    // Both ways of asking start from the stored phrase and change `frase` in place; a refusal
    // leaves the stored one untouched.
    const bool confermato = chiedi ? chiedi(frase)
                                   : InputQuery(QStringLiteral("Frase da riportare nelle note"),
                                                QStringLiteral("Impostare la frase"), frase, &f);
    if (!confermato) return;
    // An empty phrase is refused because RiportaTotaleDaPagareNelleNote reads an empty value as
    // none set and uses its default text.
    if (frase.isEmpty()) {
        Avviso(QStringLiteral("Impostare una frase"));
        return;
    }
    dm->SettaValoreTabX(nomeFrase, ApiceAcuto(frase), false);
}

// ---------------------------------------------------------------- copy and paste

void CopiaDocumentoLista(TEditorDocumento& f, TRecordCopia record)
{
    // An empty list still reaches EseguiCopia, with an empty ID in place of a document's.
    EseguiCopia(f.Contesto()->GetNumUser(), record, f.ListaVuota() ? QString() : f.IdListaCorrente());
}

void IncollaDocumentoLista(TEditorDocumento& f, TRecordCopia record, const QString& linea, const QString& tipo,
                           const std::function<QString()>& numero)
{
    // Declared before `ricarica`, which holds it by reference.
    TTenutaNumerazione tenuta(*f.ModuloDocumenti());
    auto ricarica = [&f, &tenuta] {
        // The number asked for the pasted document holds the line until now.
        tenuta.Libera();
        // The list's transaction is ended and a new one started before the reload, so that the
        // list is not read again in the transaction it was opened in.
        if (plat::Transaction* tr = f.QueryLista.transaction()) {
            if (tr->inTransaction()) tr->commit();
            tr->start();
        }
        f.AggiornaLista();
    };
    IncollaDocumento(f.Contesto(), record, linea, tipo, numero, ricarica);
}

// ---------------------------------------------------------------- instalment check

TEtichettaScadenze EtichettaScadenze(double totaleScadenze, double daPagare)
{
    // A total that is not finite, is negative or is below one cent gives the default label,
    // without text.
    if (!std::isfinite(totaleScadenze) || totaleScadenze < 0.01) return {};
    TEtichettaScadenze e;
    // Compared in cents, so that 0,01 above the total is not flagged by a
    // rounding of the binary amounts.
    const long long eccesso = std::llround(totaleScadenze * 100) - std::llround(daPagare * 100);
    // Only an excess is flagged: 100,01 against 100,00 differs by 1 cent and passes, 100,02
    // differs by 2 and is an error, while instalments below the total give a negative number and
    // pass.
    e.Errore = eccesso > 1;
    e.Testo = QStringLiteral("Scad.: ") + FormattaImporto(totaleScadenze) + (e.Errore ? QStringLiteral(" ERRORE") : QString());
    return e;
}

// Fills the label for the current row from one of two sources, the instalments read through a
// loader or a total supplied by `c.Azinel`. The label is cleared first, so every early return
// leaves it empty rather than showing the previous document's result.
void MostraControlloScadenze(TEditorDocumento& f, QLabel* etichetta, const TControlloScadenze& c)
{
    etichetta->clear();
    if (f.ListaVuota()) return;
    TDataModuleLert* dm = f.ModuloDocumenti();
    const QString id = f.IdListaCorrente();
    const QString linea = f.CampoLista(QStringLiteral("LINEA"));
    double totale = 0;
    try {
        if (!c.ScadenzeInterne) {
            if (dm->ValoreTabX(QStringLiteral("CalcolaImportiScadOrdPX"), false) != QLatin1String("1") || !c.Azinel) return;
            // The total arrives as text; one that does not parse as a number ends the check.
            const auto d = plat::Decimal::fromText(c.Azinel->RiceviImportoScadenzeTotEst(id, linea).trimmed());
            if (!d) return;
            totale = d->toDouble();
        } else {
            TRichiestaApertura r;
            r.Codice = id;
            // The caller's values go in first, so the row's own date, number and line set below
            // prevail over entries of the same name.
            r.Valori = c.Valori;
            r.Valori[QStringLiteral("DataDocumento")] = dataLista(f);
            r.Valori[QStringLiteral("NDocumento")] = f.CampoLista(QStringLiteral("NDOCUMENTO"));
            r.Valori[QStringLiteral("Linea")] = linea;
            r.SlotContesto = dm->SlotContesto;
            r.SlotModulo = f.SlotDataModule;
            r.Padre = &f;
            // A loader that fails leaves the label empty, like any failure.
            if (!Apertura(c.Caricatore) || !ApriFinestra(c.Caricatore, r)) return;
            // The loader answers through the same request, leaving the amounts in "Importi";
            // without that entry the list is empty, the total stays 0 and the label has no text.
            for (const QVariant& importo : r.Valori[QStringLiteral("Importi")].toList()) totale += importo.toDouble();
        }
        // Without a `DaPagare` callback the amount to pay counts as 0, so instalments of 0,02 or
        // more are flagged.
        const TEtichettaScadenze e = EtichettaScadenze(totale, c.DaPagare ? c.DaPagare(id) : 0.0);
        etichetta->setText(e.Testo);
        etichetta->setStyleSheet(e.Errore ? QStringLiteral("color: red") : QStringLiteral("color: green"));
    } catch (const std::exception&) {
        // Any failure leaves the label empty.
        etichetta->clear();
    }
}

} // namespace warf
