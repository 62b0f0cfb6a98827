// The row commands of the rows page that bring rows in or rearrange them:
// duplicate and split of a row, the sort of the rows, standard phrases,
// rows from the partner's pending orders, and the transport data reached
// from the rows.
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "documents/core/dialogs/Scelte.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/Frasi.h"
#include "documents/core/rows/CopiaRiga.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The width of the rows a text is split into.
constexpr int kLarghezzaRiga = 50;

using FnOrdiniSospesi = int (*)(int, int, char*);

// A typed quantity: the decimal comma or point; false when it is no number.
bool leggiQuantita(const QString& s, double& valore)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    valore = QLocale(QLocale::Italian).toDouble(t, &ok);
    return ok;
}

} // namespace

bool TDDTForm::RigaVuota(plat::MemTable& t) { return RigaSenzaDati(t); }

void TDDTForm::chiudiRigaInCorso(plat::MemTable& t) { ChiudiRigaInCorso(t); }

bool TDDTForm::salvaRighe()
{
    TRigheEditor* righe = Righe();
    if (!righe) return false;
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    if (!righe->Memorizza(IdDDTCorrente)) return false;
    Stato.RigheModificate = false;
    return true;
}

// ---------------------------------------------------------------- duplicate and split

void TDDTForm::copiaRigaCorrente(bool subitoDopo, const QStringList& escluse,
                                 const std::function<void(plat::MemTable&)>& completa)
{
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    t.disableControls();
    struct Riabilita {
        plat::MemTable& t;
        ~Riabilita() { t.enableControls(); }
    } riabilita{t};
    // The copy carries the row's article even while its code is locked
    // against typing; the partner's code is the user's to change on
    // incoming and supplier-kind notes only.
    TCopiaRiga copia;
    copia.Escluse = escluse;
    copia.SubitoDopo = subitoDopo;
    copia.CodiceCliForScrivibile = ModoCarico || FrameDDTEdit1_1->TipoCliForCorrente() == QLatin1String("F");
    copia.NuovaRiga = [this] { FrameDDTTestoEdit1->NuovaRiga(); };
    copia.InserimentoRiga = [this] { FrameDDTTestoEdit1->InserimentoRiga(); };
    DuplicaRigaCorrente(*FrameDDTTestoEdit1->Righe(), copia);
    if (completa) completa(t);
    // The copied amount belonged to the source row's quantity: the new
    // row's amount is its own, and the shown total takes it in.
    FrameDDTTestoEdit1->Righe()->ImportoNonContato();
    FrameDDTTestoEdit1->CalcolaImportoRiga();
    t.post();
    Stato.RigheModificate = true;
}

void TDDTForm::DuplicaRigaClick()
{
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (TestoSolaLettura()) return;
    const QString nr = QStringLiteral("NRIGA"), rif = QStringLiteral("RIFMOVORD"), qta = QStringLiteral("QUANTITAINCIFRE");
    const QString ubicazioni = ModuloDocumenti()->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
    auto rigaDaCopiare = [&] {
        // A new row nothing was typed in is no row to copy.
        chiudiRigaInCorso(t);
        if (!t.isEmpty()) return true;
        Avviso(QStringLiteral("Nessuna riga presente"));
        return false;
    };
    if (ubicazioni != QLatin1String("1")) {
        if (rigaDaCopiare()) copiaRigaCorrente(false, {nr, rif, qta}, {});
        return;
    }
    int scelta = 0;
    QString quantita;
    {
        TDDTDuplicaForm d(this);
        if (d.showModal() != plat::mrOk) return;
        scelta = d.ItemIndex();
        quantita = d.EditQuantita->text();
    }
    if (!rigaDaCopiare()) return;
    switch (scelta) {
    case 0:
        copiaRigaCorrente(true, {nr, rif, qta}, {});
        break;
    case 1: {
        double parte = 0;
        if (!leggiQuantita(quantita, parte) || parte <= 0) {
            Avviso(QStringLiteral("Quantità da splittare non valida: impostare un numero maggiore di zero"));
            return;
        }
        const double totale = t.fieldByName(qta).isNull() ? 0 : t.fieldByName(qta).asFloat();
        if (parte >= totale) {
            Avviso(QStringLiteral("La quantità da splittare deve essere inferiore alla quantità della riga"));
            return;
        }
        t.edit();
        t.fieldByName(qta).setValue(totale - parte);
        FrameDDTTestoEdit1->CalcolaImportoRiga();
        t.post();
        copiaRigaCorrente(true, {nr, qta},
                          [&](plat::MemTable& r) { r.fieldByName(qta).setValue(parte); });
        break;
    }
    default:
        // The split by picked locations comes with the location commands.
        Informazione(TestoFinestraNonDisponibile());
        break;
    }
}

// ---------------------------------------------------------------- sort

void TDDTForm::OrdinaRigheClick()
{
    if (IdDDTCorrente.isEmpty()) return;
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Inserire prima una riga"));
        return;
    }
    if (TestoSolaLettura()) return;
    int tipo = 0;
    {
        TOrdinaRigheForm d(this);
        if (d.showModal() != plat::mrOk) return;
        tipo = d.ItemIndex();
    }
    chiudiRigaInCorso(t);
    // Pending changes first: the sort reads the stored rows.
    if (Stato.RigheModificate && !salvaRighe()) {
        Riblocca();
        return;
    }
    Stato.CaricamentoRighe = true;
    try {
        FrameDDTTestoEdit1->CaricaTestoOrdinato(IdDDTCorrente, tipo);
    } catch (const std::exception& e) {
        Stato.CaricamentoRighe = false;
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testo(e)));
        Riblocca();
        return;
    }
    FrameDDTTestoEdit1->PersonalizzaGridTesto(*GridTesto);
    FrameDDTTestoEdit1->SettaggioCliFor();
    Stato.CaricamentoRighe = false;
    // The new order and numbering are stored at once; a failed save keeps
    // them to be saved with the rows.
    Stato.RigheModificate = true;
    salvaRighe();
    Riblocca();
}

// ---------------------------------------------------------------- phrases

void TDDTForm::FrasiClick()
{
    if (TestoSolaLettura()) return;
    const QString codice = ScegliFrase(this, &cellaModulo_);
    if (codice.isEmpty()) return;
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    chiudiRigaInCorso(t);
    RiportaFrase(codice, InCodaAlleRighe(t));
}

void TDDTForm::RiportaFrase(const QString& codice, bool inCoda)
{
    // The row core writes the phrase's rows (its placeholders filled from
    // the note's customer, its tags in the notes) and raises the row flags.
    chiudiRigaInCorso(FrameDDTTestoEdit1->TableTesto());
    FrameDDTTestoEdit1->RiportaFrase(codice, inCoda);
    Stato.RigheModificate = true;
}

// ---------------------------------------------------------------- pending orders

bool TDDTForm::OrdiniInSospeso(bool& ripeti)
{
    const bool fornitore = ModoCarico || FrameDDTEdit1_1->TipoCliForCorrente() == QLatin1String("F");
    IdDDTCorrente = IdListaCorrente();
    if (IdDDTCorrente.isEmpty()) {
        ripeti = false;
        return false;
    }
    // One character and its terminator: "1" in asks for one more call, "1"
    // out means the library wants to be called again.
    char buffer[2] = {ripeti ? '1' : '0', '\0'};
    int esito = 0;
    const int utente = Contesto()->GetNumUser();
    const int id = int(IdDDTCorrente.toLongLong());
    const bool riuscita =
        ChiamaElaborazione(fornitore ? "AnteOrdiniSospesoDDTF" : "AnteOrdiniSospesoDDTC",
                           QStringLiteral("l'anteprima degli ordini in sospeso"),
                           [&](void* f) { esito = reinterpret_cast<FnOrdiniSospesi>(f)(utente, id, buffer); }, IdDDTCorrente);
    if (!riuscita) {
        ripeti = false;
        return false;
    }
    ripeti = buffer[0] == '1';
    return esito != 0;
}

void TDDTForm::OrdiniClick()
{
    if (IdDDTCorrente.isEmpty() || TestoSolaLettura()) return;
    TRigheEditor* righe = Righe();
    if (!righe) return;
    const QString id = IdDDTCorrente;
    chiudiRigaInCorso(righe->Righe());
    SaltaSplitUbicazioni = true;
    if (Stato.RigheModificate && !salvaRighe()) {
        SaltaSplitUbicazioni = false;
        Riblocca();
        return;
    }
    Stato.RigheModificate = false;
    AcquisizioneOrdiniInCorso = true;
    struct Fine {
        TDDTForm& f;
        ~Fine()
        {
            f.Stato.RigheModificate = true;
            f.AcquisizioneOrdiniInCorso = false;
        }
    } fine{*this};
    Riblocca();
    ChiudiRighe();
    // Only for the note in work: a closing that deleted it leaves the list
    // on another one.
    if (NoteBook->currentIndex() != PaginaLista || IdListaCorrente() != id) return;
    bool ripeti = true;
    while (OrdiniInSospeso(ripeti) && ripeti) {
    }
    if (IdListaCorrente() != id && !Posiziona(id.toLongLong())) return;
    FrameDDTEdit1_1ButtonTestoClick();
    if (NoteBook->currentIndex() != PaginaTesto) return;
    // The last row selected; a note still without rows keeps its new row.
    plat::MemTable& t = righe->Righe();
    if (t.state() != plat::Dataset::Insert && !t.isEmpty()) t.last();
}

// ---------------------------------------------------------------- transport data

void TDDTForm::TrasportoRigheClick()
{
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    if (FrameDDTTestoEdit1->EditNDoc->text().trimmed().isEmpty() && t.recordCount() == 0 &&
        (t.state() != plat::Dataset::Insert || RigaVuota(t))) {
        Avviso(QStringLiteral("Non è possibile accedere alla sezione trasporto dal testo di un documento provvisorio senza "
                              "aver prima inserito delle righe"));
        return;
    }
    // The field being typed in hands its value over before the closing.
    if (Stato.RigheModificate) GridTesto->setFocus();
    const QString id = IdDDTCorrente;
    ChiudiRighe();
    if (NoteBook->currentIndex() != PaginaLista || IdListaCorrente() != id) return;
    IdDDTCorrente = id;
    bool ok = false, stampa = false;
    try {
        TDatiTrasForm d(this, &cellaModulo_, id, TabellaTestataDDT, TabellaRigheDDT);
        ok = d.showModal() == plat::mrOk;
        stampa = d.StampaRichiesta;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (!ok) return;
    AggiornaLista(id);
    if (stampa) FrameDDTEdit1_1->ButtonStampa->click();
}

} // namespace warf
