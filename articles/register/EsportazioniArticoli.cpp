// The article register's exports: ShowMagFormX opens it modeless for the
// host; RicercaArticoloE and EditArticoloE show it modally on a context
// of their own (company archive only) and answer the chosen article in the
// host's single-byte code page. None lets an exception reach the host.
#include "articles/register/EsportazioniArticoli.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "articles/bom/WizardDistELavForm.h"
#include "articles/detail/FrameMagEdit1.h"
#include "articles/prices/ListiniNettiInEvidenzaForm.h"
#include "articles/register/MagForm.h"
#include "articles/register/RicercheMag.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "framework/util/TestoFTE.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

// Both kinds of opening in this unit use this factory. Because it makes a TDataModuleWarf, the
// static_cast in the diagnostica step of ApriMagFormX holds.
TDataModuleBase* creaDataModuleWarf(TTabXForm** slot) { return new TDataModuleWarf(slot); }

// The modal opening of the two "E" exports: "Archivio" only, no registry
// row, everything freed by the export after the window closes.
AperturaFinestra aperturaModale()
{
    AperturaFinestra a;
    a.creaDataModule = creaDataModuleWarf;
    // The window is built on the module already in the slot, so TMagForm does not count it as its
    // own (ModuloProprio is false) and its destructor leaves the module alone.
    a.creaFinestra = [](TDataModuleBase** slot) { return TMagForm::CreateConModulo(slot); };
    a.modale = true;
    a.scriviRegistro = false;
    a.apertaDaHost = false;
    a.liberaDopoModale = true;
    return a;
}

// The last answer of RicercaArticoloE, valid until the next call.
QByteArray& ultimaRisposta()
{
    static QByteArray r;
    return r;
}

// larghezza counts characters without the terminator, so the buffer must hold larghezza + 1 bytes.
// With larghezza 3, "ABCD" is cut to "ABC" and the zero goes to buffer[3], the fourth byte. The
// bound relies on the encoding giving one byte per character. A null buffer is skipped.
void copiaInBuffer(char* buffer, const QString& testo, int larghezza)
{
    if (!buffer) return;
    const QByteArray b = CodificaWindows1252(testo.left(larghezza));
    std::memcpy(buffer, b.constData(), size_t(b.size()));
    buffer[b.size()] = '\0';
}

} // namespace

int ApriMagFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::ArchivioListino, ParametriChiamata::TempDirFile, ParametriChiamata::BinDir,
                   ParametriChiamata::PercorsoImmagini, ParametriChiamata::PercorsoImmagini2};
    // Set for this opening alone; aperturaModale leaves the field at its default.
    a.connettiListino = true;
    a.creaDataModule = creaDataModuleWarf;
    a.diagnostica = [](TDataModuleBase* dm) { return static_cast<TDataModuleWarf*>(dm)->DiagnosticaApertureMag(); };
    a.creaFinestra = [](TDataModuleBase** slot) { return TMagForm::CreateConModulo(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

QString ApriRicercaArticoloE(int utente, const QString& codice, const QString& estensione)
{
    // Two blanks mean that nothing was chosen, and they stay unless dopoChiusura replaces them.
    // Both steps below capture locals and arguments by reference, so the opening must run them
    // before this function returns.
    QString risposta = QStringLiteral("  ");
    AperturaFinestra a = aperturaModale();
    a.passoProprio = [&](TFinestraModulo* w) {
        auto* f = static_cast<TMagForm*>(w);
        f->FrameMagEdit1_1->ButtonRitorna->show();
        // This opens the list, so the positioning below has to come after it. It also hides the
        // articles with STATUS '1': the code of such an article is not found, and the list goes to
        // its first row.
        f->SettaPerRicerca();
        if (!f->ListaVuota()) {
            // With no extension given the article without one is meant.
            if (estensione.isEmpty()) {
                // The rows are scanned one by one because the extension must be NULL here. A scan
                // that reaches the end leaves no current row, hence the return to the first.
                f->QueryMag.first();
                for (; !f->QueryMag.eof(); f->QueryMag.next())
                    if (f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString() == codice &&
                        f->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).isNull())
                        break;
                if (f->QueryMag.eof()) f->QueryMag.first();
            } else if (!f->QueryMag.locate(QStringList{QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")},
                                           QVariantList{codice, estensione})) {
                f->QueryMag.first();
            }
        }
    };
    a.dopoChiusura = [&](TFinestraModulo* w) {
        auto* f = static_cast<TMagForm*>(w);
        // ButtonRitorna gives mrOk whatever the list holds, so an empty list is ruled out before
        // the fields are read.
        if (f->modalResult() != plat::mrOk || f->ListaVuota()) return;
        const QString t = f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString() + QLatin1Char('|') +
                          f->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        // CODICE "AB12" with ESTENSIONE "X" gives "AB12|X", 6 characters, padded to 8.
        risposta = RiempiDestra(t, t.size() + 2);
    };
    EseguiApertura(utente, 0, a);
    return risposta;
}

int ApriEditArticoloE(int utente, QString& codice, QString& estensione)
{
    // Stays 0 unless the window is confirmed on a row; codice and estensione, both input and
    // output, then keep what the caller passed.
    int id = 0;
    AperturaFinestra a = aperturaModale();
    a.passoProprio = [&](TFinestraModulo* w) {
        auto* f = static_cast<TMagForm*>(w);
        f->FrameMagEdit1_1->ButtonRitorna->show();
        // The result is not used: an article that is not found still gets the window, in
        // consultation, and ButtonRitorna can return the row the user picks. For an article that
        // is found the edit button is pressed at once, and storing closes the window with mrOk.
        f->SettaPerEditazione(codice, estensione);
    };
    a.dopoChiusura = [&](TFinestraModulo* w) {
        auto* f = static_cast<TMagForm*>(w);
        if (f->modalResult() != plat::mrOk || f->ListaVuota()) return;
        id = f->QueryMag.fieldByName(QStringLiteral("ID")).asInteger();
        codice = f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString();
        estensione = f->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString();
    };
    EseguiApertura(utente, 0, a);
    return id;
}

void RegistraAperturaArticoli()
{
    RegistraListiniNettiInEvidenza();
    RegistraWizardDistELav();
    // One call builds the window, prepares it according to Modo, shows it modally, copies the
    // chosen row into the request and deletes the window. The request carries both the input and
    // the answer.
    RegistraApertura(Finestre::RicercaArticolo, [](TRichiestaApertura& r) {
        // With a module slot the window works on the caller's module and leaves it alive. Without
        // one it makes its own on the context, and its destructor frees it.
        TMagForm* f = r.SlotModulo ? TMagForm::CreateConModulo(r.SlotModulo, r.Padre) : TMagForm::Create(r.SlotContesto, r.Padre);
        // A Modo that matches no branch leaves the window as its constructor set it up.
        if (r.Modo == QStringLiteral("SettaPerRicerca")) {
            f->SettaPerRicerca();
            if (r.RicercaPreimpostata) {
                f->FrameMagRicerche1->EditCodice->setText(r.Codice);
                f->FrameMagRicerche1->EditEstensione->setText(r.Estensione);
                // With both fields empty no selection is started, and the search page keeps the
                // whole list.
                if (!r.Codice.isEmpty() || !r.Estensione.isEmpty()) f->AttivaSelezioneClick();
            }
        }
        else if (r.Modo == QStringLiteral("SettaPerRicercaServizio")) f->SettaPerRicercaServizio(r.Persona, r.TipoPersona);
        else if (r.Modo == QStringLiteral("SettaPerRicercaComponenteDistintaFashion")) f->SettaPerRicercaComponenteDistintaFashion(r.Codice);
        else if (r.Modo == QStringLiteral("SettaPerEditazione")) r.Esito = f->SettaPerEditazione(r.Codice, r.Estensione);
        else if (r.Modo == QStringLiteral("ConsultazioneConRitorna")) {
            // A document row's article: its equivalent-article notice comes
            // at once, before the window, and not again from the timer.
            f->ConsultazioneConRitorna(r.Codice, r.Estensione);
            f->FrameMagEdit1_1->SegnalazioneEquivalenze();
        }
        else if (r.Modo == QStringLiteral("ConsultazioneSenzaEquivalenze")) {
            // A consultation from a list of results: no equivalent-article
            // notice at all.
            f->ConsultazioneConRitorna(r.Codice, r.Estensione);
            f->FrameMagEdit1_1->TimerSegnalazEquivalenze.stop();
        }
        else if (r.Modo == QStringLiteral("ConsultazioneSenzaRitorna")) f->ConsultazioneSenzaRitorna(r.Codice, r.Estensione);
        // In this chain only SettaPerEditazione writes Esito. When the article is missing it turns
        // false, and the window is deleted without being shown.
        if (r.Esito) {
            r.Scelto = f->showModal() == plat::mrOk && !f->ListaVuota();
            if (r.Scelto) {
                // The row is copied out by field name while the window lives, since the query goes
                // with it at the delete below.
                for (int i = 0; i < f->QueryMag.fieldCount(); ++i) {
                    plat::Field* c = f->QueryMag.field(i);
                    r.Valori[c->fieldName()] = c->value();
                }
                // The price computed over the last percentage typed in the
                // additional-information panel, as the panel shows it: a
                // document row may take it.
                TFrameMagEdit1* e = f->FrameMagEdit1_1;
                // The key is added only when a percentage is present, so its absence tells the
                // caller that there is no computed price. The value is the label's text, not a
                // number.
                if (!e->EditUltimaPerc->text().trimmed().isEmpty())
                    r.Valori[QStringLiteral("PrezzoCalcolato")] = e->LabelPrezzoCalcolato->text();
            }
        }
        delete f;
    });
}

} // namespace warf

ESPORTA int32_t ShowMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriMagFormX(utente, idFinestra); }

ESPORTA const char* RicercaArticoloE(int32_t utente, const char* codice, const char* estensione)
{
    QByteArray& r = warf::ultimaRisposta();
    // Reset before the guarded call, so that an exception inside it leaves two blanks and not the
    // answer of an earlier call.
    r = QByteArrayLiteral("  ");
    plat::runGuarded([&] {
        r = CodificaWindows1252(warf::ApriRicercaArticoloE(utente, TestoDaWindows1252(QByteArray(codice ? codice : "")),
                                                          TestoDaWindows1252(QByteArray(estensione ? estensione : ""))));
    });
    return r.constData();
}

ESPORTA int32_t EditArticoloE(int32_t utente, char* codice, char* estensione)
{
    int32_t id = 0;
    plat::runGuarded([&] {
        QString c = TestoDaWindows1252(QByteArray(codice ? codice : ""));
        QString e = TestoDaWindows1252(QByteArray(estensione ? estensione : ""));
        id = warf::ApriEditArticoloE(utente, c, e);
        // Without a confirmed choice the host's buffers keep their input.
        if (id != 0) {
            // The host's buffers hold 31 and 4 bytes.
            warf::copiaInBuffer(codice, c, 30);
            warf::copiaInBuffer(estensione, e, 3);
        }
    });
    return id;
}
