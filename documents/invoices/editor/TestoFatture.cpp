// The rows page of the invoice window: the reasons that open an invoice's
// rows read-only and the customer's warnings, the bar's emptying of the
// rows and its phrases, the rows from transport notes, the record buttons,
// and the closing of the rows as the skeleton's named steps.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <algorithm>
#include <optional>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/DicitureComponenti.h"
#include "documents/core/rows/FrasiOmaggi.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/rows/TestoLiberoRighe.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }
// A mark that is set: neither empty (NULL) nor "0".
bool segnato(const QString& v) { return !v.isEmpty() && v != QLatin1String("0"); }

} // namespace

// ---------------------------------------------------------------- entering the rows

bool TFattureForm::IsFTRibaltataDaOrdF(const QString& id)
{
    TTabXForm* ctx = Contesto();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COUNT(*) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = :ID AND RIFMOVORD IS NOT NULL"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    q.open();
    return q.field(0)->asInteger() > 0;
}

void TFattureForm::ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo)
{
    ribaltataDaOrdF_ = false;
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    QString scaricato, registrato, stato, linea, numero, data;
    try {
        // Reads only, at every opening of the rows, of what is committed: on
        // the attachment's read transaction (read only, read committed, kept
        // open; none started), by a statement the window keeps prepared.
        plat::Transaction& tr = ctx->IBDatabase1.readTransaction();
        const QString sql = QStringLiteral("SELECT SCARICATO, REGISTRATO, LINEA, NDOCUMENTO, DATADOCUMENTO") +
                            (Acquisto ? QString() : QStringLiteral(", STATUSGENINVFTELETTRONICA")) +
                            QStringLiteral(" FROM ") + checkedIdentifier(TabellaTestata) + QStringLiteral(" WHERE ID = :ID");
        plat::Statement& q = IstruzioneTenuta(*this, ctx->IBDatabase1, tr, sql);
        ImpostaIstruzione(q, sql, {{QStringLiteral("ID"), id.toLongLong()}});
        q.execQuery();
        if (q.eof()) {
            q.close();
            return;
        }
        auto v = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
        scaricato = v("SCARICATO");
        registrato = v("REGISTRATO");
        linea = v("LINEA");
        numero = v("NDOCUMENTO");
        const plat::Value d = q.fieldByName(QStringLiteral("DATADOCUMENTO"));
        data = d.isNull() ? QString() : d.asDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (!Acquisto) stato = v("STATUSGENINVFTELETTRONICA");
        q.close();
    } catch (const std::exception& e) {
        // Nothing known of the invoice: its rows are not opened for editing.
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        solaLettura = true;
        return;
    }
    // Moved stock, and only then, hides the posting.
    if (segnato(scaricato)) {
        solaLettura = true;
        motivo = Descrittore.MotivoMovimentato;
    } else if (segnato(registrato)) {
        solaLettura = true;
        motivo = QStringLiteral("FATTURA GIA' CONTABILIZZATA");
    }
    if (!Acquisto && !solaLettura && !acceso(dm->ValoreTabX(QStringLiteral("FTE_AbilitaSovrascrittura"), true)) &&
        !stato.isEmpty() && stato != QLatin1String("XML_ERRORE_GEN")) {
        solaLettura = true;
        motivo = QStringLiteral("XML FATTURA ELETTRONICA GIA' ESPORTATO");
    }
    if (!Acquisto && !solaLettura && contabilitaInterna() &&
        !acceso(dm->ValoreTabX(QStringLiteral("ModificaFTConScad"), true))) {
        bool presenti = false;
        try {
            presenti = dm->VerificaEsistenzaScadCli(data, numero, linea);
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        }
        if (presenti) {
            solaLettura = true;
            motivo = QStringLiteral("SCADENZE GIA' GENERATE");
        }
    }
    // An invoice made from a supplier order: read-only, but its order rows
    // may still be brought in or emptied.
    if (Acquisto && !solaLettura && !SolaLettura && acceso(dm->ValoreTabX(QStringLiteral("BloccoModDDTCar"), false)) &&
        !acceso(dm->ValoreTabX(QStringLiteral("EccBloccoModDDTCar"), true))) {
        try {
            ribaltataDaOrdF_ = IsFTRibaltataDaOrdF(id);
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        }
        if (ribaltataDaOrdF_) {
            solaLettura = true;
            motivo = MotivoRibaltataDaOrdF;
        }
    }
    // The price change that moves stock needs rows open for editing, the
    // order reason apart.
    Modificaprezzoconaggiornamentomag1->setEnabled(!solaLettura || ribaltataDaOrdF_);
    // The DHL line belongs to sales rows open for editing.
    IntegrazioniDHL1->setEnabled(!Acquisto && !solaLettura);
}

void TFattureForm::AvvisiDocumento(const QString&)
{
    if (Acquisto) return;
    const QString cliente = CampoLista(QStringLiteral("CODICECLIENTE"));
    if (cliente.isEmpty()) return;
    TClienteLista c;
    bool attenuata = false;
    try {
        attenuata = acceso(ModuloDocumenti()->ValoreTabX(QStringLiteral("AttenuaSegnalazCliFT"), false));
        c = LeggiClienteLista(QueryAux1, cliente, true);
    } catch (const std::exception& e) {
        QueryAux1.close();
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (c.Bloccato) {
        Avviso(QStringLiteral("Cliente bloccato"));
        return;
    }
    if (!c.ConSegnalazione || attenuata) return;
    TSegnalazSvegliaForm s(this);
    s.LabelAvviso->setText(c.TestoSegnalazione);
    s.showModal();
}

void TFattureForm::TestoOccupato(bool)
{
    if (NoteBook->currentIndex() == PaginaTesto && TestoSolaLettura()) applicaMotiviTesto();
}

void TFattureForm::applicaMotiviTesto()
{
    TFrameFattureTestoButton* b = FrameFattureTestoButton1;
    b->ControlliSolaLettura(!TestoSolaLettura());
    // Read-only since made from a supplier order: the order rows may still
    // be brought in, and all rows emptied.
    if (TestoSolaLettura() && ribaltataDaOrdF_ && MotivoSolaLettura() == MotivoRibaltataDaOrdF) {
        FrameFattureTestoEdit1->ButtonOrdini->setEnabled(true);
        b->ButtonAzzera->setEnabled(true);
    }
}

// ---------------------------------------------------------------- emptying the rows

void TFattureForm::FrameFattureTestoButton1ButtonAzzeraClick()
{
    if (!ScritturaConsentita()) return;
    plat::MemTable& t = FrameFattureTestoEdit1->Righe();
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    TTabXForm* ctx = Contesto();
    const QString righe = checkedIdentifier(TabellaRighe);
    const qint64 id = IDDocumento.toLongLong();
    // The stored rows by kind of reference: order movement, stock movement,
    // transport note, none.
    int conOrd = 0, conMag = 0, daDDT = 0, senza = 0;
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, tr.get());
        auto conta = [&](const QString& condizione) {
            return QStringLiteral("(SELECT COUNT(*) FROM ") + righe + QStringLiteral(" WHERE CODICEFATTURA = :ID AND ") +
                   condizione + QLatin1Char(')');
        };
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT ") + conta(QStringLiteral("(RIFMOVORD IS NOT NULL)")) + QStringLiteral(" AS ORD, ") +
                              conta(QStringLiteral("(RIFMOVMAG IS NOT NULL)")) + QStringLiteral(" AS MAG, ") +
                              conta(QStringLiteral("(RIFMOVMAG IS NULL) AND (DADDT='1')")) + QStringLiteral(" AS DDT, ") +
                              conta(QStringLiteral("(RIFMOVMAG IS NULL) AND (RIFMOVORD IS NULL) AND (COALESCE(DADDT,'0')='0')")) +
                              QStringLiteral(" AS SENZA FROM RDB$DATABASE"),
                          {{QStringLiteral("ID"), id}});
        q.open();
        conOrd = q.fieldByName(QStringLiteral("ORD")).asInteger();
        conMag = q.fieldByName(QStringLiteral("MAG")).asInteger();
        daDDT = q.fieldByName(QStringLiteral("DDT")).asInteger();
        senza = q.fieldByName(QStringLiteral("SENZA")).asInteger();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    bool eliminaOrd = false, eliminaMag = false, eliminaDDT = false, eliminaSenza = false;
    if (conOrd + conMag + daDDT == 0) {
        if (!Conferma(QStringLiteral("Eliminare tutte le righe?"), TPredefinito::No)) return;
        eliminaSenza = true;
    } else {
        // The referenced rows go in the archive and the rows are reloaded:
        // what is not stored yet is stored first, so that nothing is lost.
        if (TestoModificato) {
            MemorizzaRigheClick();
            if (TestoModificato) return;
        }
        if (conOrd > 0) eliminaOrd = Conferma(QStringLiteral("Eliminare tutte le righe con riferimento movimento ordine?"), TPredefinito::No);
        if (conMag > 0)
            eliminaMag = Conferma(QStringLiteral("Eliminare tutte le righe con riferimento movimento di magazzino?"), TPredefinito::No);
        if (daDDT > 0) eliminaDDT = Conferma(QStringLiteral("Eliminare tutte le righe con riferimento a DDT?"), TPredefinito::No);
        if (senza > 0) eliminaSenza = Conferma(QStringLiteral("Eliminare tutte le righe senza riferimenti"), TPredefinito::No);
        if (!eliminaOrd && !eliminaMag && !eliminaDDT && !eliminaSenza) return;
    }
    TInfoElabForm attesa(this);
    attesa.Label1->setText(QStringLiteral("Azzeramento in corso"));
    attesa.Label1->setAlignment(Qt::AlignCenter);
    attesa.BarraProgresso->hide();
    attesa.ButtonAnnulla->hide();
    attesa.show();
    TInfoElabForm::ElaboraEventi();
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    const int utente = ctx->GetNumUser();
    const QByteArray tabella = TabellaTestata.toLatin1();
    using FnAzzera = int (*)(int, int, const char*);
    // Each step only while the earlier ones succeeded; a library answering
    // false stops the chain without a message.
    auto libreria = [&](const char* funzione, const QString& scopo) {
        int esito = 0;
        const bool eseguita = ChiamaElaborazione(
            funzione, scopo, [&](void* f) { esito = reinterpret_cast<FnAzzera>(f)(utente, int(id), tabella.constData()); },
            IDDocumento);
        return eseguita && esito != 0;
    };
    bool prosegui = true;
    if (eliminaMag) prosegui = libreria("AzzeraRigFattRifMag", QStringLiteral("l'azzeramento righe FATTURE con riferimento magazzino"));
    if (prosegui && eliminaOrd)
        prosegui = libreria("AzzeraRigFattRifOrd", QStringLiteral("l'azzeramento righe FATTURE con riferimento ordine"));
    if (prosegui && eliminaDDT) prosegui = libreria("AzzeraRigFattDDT", QStringLiteral("l'azzeramento righe FATTURE da DDT"));
    if (prosegui && eliminaSenza) {
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(st,
                              QStringLiteral("DELETE FROM ") + righe +
                                  QStringLiteral(" WHERE (CODICEFATTURA = :ID) AND (RIFMOVMAG IS NULL) AND (RIFMOVORD IS NULL) "
                                                 "AND (COALESCE(DADDT,'0')='0')"),
                              {{QStringLiteral("ID"), id}});
            st.execute();
            ctx->IBTransaction1.commitRetaining();
        } catch (const std::exception& e) {
            try {
                ctx->IBTransaction1.rollbackRetaining();
            } catch (const std::exception&) {
            }
            Errore(QStringLiteral("Errore interno durante l'azzeramento delle righe FATTURA senza riferimento ordine\r") + testo(e));
            prosegui = false;
        }
    }
    // Stopped or not, the rows shown are those stored now (rows the library
    // already removed stay removed, and no later store writes them back),
    // and the invoice is locked again.
    InserimentoRigheAbilitato = true;
    try {
        FrameFattureTestoEdit1->CaricaTesto(IDDocumento);
        FrameFattureTestoEdit1->PersonalizzaGridTesto(*GridTesto);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testo(e)));
    }
    InserimentoRigheAbilitato = false;
    Riblocca();
    TestoModificato = true;
    FrameFattureTestoEdit1->ConteggiaEliminazione(true);
}

// ---------------------------------------------------------------- phrases

void TFattureForm::FrameFattureTestoButton1ButtonFrasiClick()
{
    FrasiClick([this](const QString& codice, bool inCoda) {
        RiportaFrase(FrameFattureTestoEdit1->ScritturaRighe(), codice, inCoda, TabellaTestata, IDDocumento);
    });
}

// ---------------------------------------------------------------- rows from transport notes

bool TFattureForm::memorizzaPerGenerazione()
{
    ChiudiRigaInCorso(FrameFattureTestoEdit1->Righe());
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    SaltaVerificaUbicazioni = true;
    if (!FrameFattureTestoEdit1->Memorizza(IDDocumento)) {
        // The rows stay as typed, the invoice locked again.
        SaltaVerificaUbicazioni = false;
        Riblocca();
        return false;
    }
    TestoModificato = false;
    GenerazioneDaDDTInCorso = true;
    return true;
}

void TFattureForm::FrameFattureTestoEdit1ButtonBolleClick()
{
    if (TestoSolaLettura() || !ScritturaConsentita()) return;
    if (!memorizzaPerGenerazione()) return;
    struct Fine {
        TFattureForm* f;
        ~Fine()
        {
            f->GenerazioneDaDDTInCorso = false;
            f->SaltaVerificaUbicazioni = false;
        }
    } fine{this};
    const QString id = IDDocumento;
    TRichiestaApertura r;
    r.Codice = id;
    r.Valori[QStringLiteral("Acquisto")] = Acquisto;
    ApriFinestraEditor(FinestreFatture::GenFatt(), r);
    AggiornaLista(id);
    if (!IngressoTestoInCorso) VaiAlTesto(false);
}

// ---------------------------------------------------------------- row text tools

void TFattureForm::Testolibero1Click()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    if (TestoLiberoRighe(FrameFattureTestoEdit1->ScritturaRighe())) TestoModificato = true;
}

void TFattureForm::Aggiungiomaggio1Click()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    FrameFattureTestoEdit1->AggiungiOmaggio();
}

void TFattureForm::Liberacodicearticolo1Click()
{
    plat::MemTable& t = FrameFattureTestoEdit1->Righe();
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    FrameFattureTestoEdit1->LiberaCodiceArticolo();
}

void TFattureForm::RiportaFrasiOmaggi()
{
    warf::RiportaFrasiOmaggi(FrameFattureTestoEdit1->ScritturaRighe(), CampoLista(QStringLiteral("CODICECLIENTE")));
}

void TFattureForm::Assegnanomenclaturealternativeaicomponenti1Click()
{
    TNotaDiciture n;
    n.Genitore = this;
    n.Modulo = ModuloDocumenti();
    n.Carico = Acquisto;
    n.TabellaRighe = TabellaRighe;
    n.ColonnaDocumento = QStringLiteral("CODICEFATTURA");
    if (!ListaVuota()) {
        n.IdNota = IdListaCorrente();
        // A NULL mark counts as not moved.
        const QString scaricato = CampoLista(QStringLiteral("SCARICATO"));
        n.Scaricato = scaricato.isEmpty() ? QStringLiteral("0") : scaricato;
    }
    n.InModifica = !n.IdNota.isEmpty();
    // The lock taken is let go at once: the invoice is only checked to be
    // free.
    n.Blocca = [this, id = n.IdNota] {
        IDDocumento = id;
        if (!LockFatture()) return false;
        Transazione2.restart();
        return true;
    };
    AssegnaNomenclatureAlternative(n);
}

// ---------------------------------------------------------------- leaving a row

namespace {

// Whether the current row of `t` belongs to an exploded kit after its head
// (its closing included): the nearest head or closing above it is a head.
bool componenteKit(plat::MemTable& t)
{
    const int i = t.fieldIndex(QStringLiteral("DESCRIZIONE"));
    const int r = t.recNo();
    if (i < 0 || r < 0) return false;
    plat::Field& d = t.fieldByName(QStringLiteral("DESCRIZIONE"));
    if (distinta::LeggiTestataKit(d.isNull() ? QString() : d.asString()).Testata) return false;
    for (int j = r - 1; j >= 0; --j) {
        const QVariant v = t.rowValue(j, i);
        const QString sopra = v.isNull() ? QString() : v.toString();
        if (distinta::LeggiTestataKit(sopra).Testata) return true;
        if (distinta::EChiusuraKit(sopra)) return false;
    }
    return false;
}

} // namespace

void TFattureForm::installaScorrimentoRighe()
{
    FrameFattureTestoEdit1->Righe().beforeScroll = [this](plat::Dataset& d) {
        if (scorrendoRighe_ || d.controlsDisabled()) return;
        plat::runGuarded([this] { TableTestoBeforeScroll(); }, this);
    };
}

void TFattureForm::TableTestoBeforeScroll()
{
    TFrameFattureTestoEdit* r = FrameFattureTestoEdit1;
    plat::MemTable& t = r->Righe();
    if (t.property(kTagPulsanteRiga).toInt() != 1 || !TestoModificato || t.isEmpty() || TestoSolaLettura() ||
        InserimentoRigheAbilitato || EliminazioneRigheAbilitata)
        return;
    struct Scorrendo {
        bool& b;
        explicit Scorrendo(bool& v) : b(v) { b = true; }
        ~Scorrendo() { b = false; }
    } scorrendo(scorrendoRighe_);
    // A kit component keeps the amount and VAT code its explosion gave it
    // (the totals count the kit once through them); a descriptive row
    // (no article, price or quantity) keeps its empty amount.
    auto valore = [&t](const char* c) {
        plat::Field& f = t.fieldByName(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    auto zero = [&](const char* c) {
        const QString v = valore(c);
        double x = 0;
        return v.isEmpty() || (plat::strToFloat(v, x) && x == 0);
    };
    const bool descrittiva = valore("CODICEARTICOLO").isEmpty() && zero("PREZZOUNITARIO") && zero("QUANTITA");
    if (!descrittiva && !componenteKit(t)) {
        r->CalcolaImportoRiga();
        plat::Field& iva = t.fieldByName(QStringLiteral("CODIVA"));
        plat::Field& prezzo = t.fieldByName(QStringLiteral("PREZZOUNITARIO"));
        if ((iva.isNull() || iva.asString().trimmed().isEmpty()) && !prezzo.isNull() && prezzo.asFloat() > 0)
            r->VerificaAssegnaCodIva();
    }
    if (!t.isEditing()) return;
    t.post();
    plat::Field& iva = t.fieldByName(QStringLiteral("CODIVA"));
    if (r->Testo() && r->Testo()->PrimoCodIva == 0 && !iva.isNull() && iva.asString().trimmed().toInt() > 0)
        r->Testo()->PrimoCodIva = iva.asString().trimmed().toInt();
}

// ---------------------------------------------------------------- record buttons

void TFattureForm::NavigaFattura(int verso)
{
    ChiudiRighe();
    if (NoteBook->currentIndex() != PaginaLista || ListaVuota()) return;
    const QString prima = IdListaCorrente();
    try {
        switch (verso) {
        case 0: QueryLista.first(); break;
        case 1: QueryLista.prior(); break;
        case 2: QueryLista.next(); break;
        default:
            QueryLista.fetchAll();
            QueryLista.last();
            break;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    const bool stessa = IdListaCorrente() == prima;
    FrameFattureEdit1_1ButtonTestoClick();
    if (!stessa) return;
    static const char* const testi[] = {"Questo è già il primo record", "Questo è il primo record", "Questo è l'ultimo record",
                                        "Questo è già l'ultimo record"};
    Informazione(QString::fromUtf8(testi[std::clamp(verso, 0, 3)]));
}

// ---------------------------------------------------------------- closing the rows

void TFattureForm::passiChiusuraFatture()
{
    std::vector<TPassoChiusura> standard = std::move(PassiChiusura);
    auto passo = [&](const QString& nome) {
        for (TPassoChiusura& p : standard)
            if (p.Nome == nome) return p;
        return TPassoChiusura{nome, {}};
    };
    PassiChiusura = {
        // The location split question comes with the locations' work.
        {QStringLiteral("Frasi omaggio"),
         [this] {
             // A failed read is shown and the closing goes on.
             if (!TestoSolaLettura()) plat::runGuarded([this] { RiportaFrasiOmaggi(); }, this);
             return true;
         }},
        {QStringLiteral("Split ubicazioni"), {}},
        passo(QStringLiteral("Memorizzazione")),
        passo(QStringLiteral("Rilascio blocco")),
        passo(QStringLiteral("Ricarica lista")),
        // The rows' validity checks, then (sales) negative stock, then the
        // second unit, each only while the earlier passed; the plafond only
        // warns. A refusal keeps the rows page, the invoice locked again.
        // The validity checks' reads serve the negative-stock check (its
        // header and its stock) and the second unit's (its line, its column
        // and its rows) too.
        {QStringLiteral("Controlli documento"),
         [this] {
             const QString id = IDDocumento;
             bool passati = true;
             TSecondaUnita udm2 = ImpostazioneUDM2();
             std::optional<TNegativitaPreparata> negativita;
             if (!Acquisto) negativita = ImpostazioneNegativita();
             try {
                 passati = FrameFattureTestoEdit1->ControlliTestoDoc(id, true, &udm2, negativita ? &*negativita : nullptr);
             } catch (const std::exception& e) {
                 Errore(TestoErrore(QStringLiteral("Errore interno durante i controlli del testo"), testo(e)));
             }
             passati = passati && (Acquisto || VerificaNegativita(&*negativita));
             passati = passati && VerificaUDM2(&udm2);
             if (!Acquisto) ModuloDocumenti()->CheckSuperoPlafondFT(id, true);
             if (!passati && NoteBook->currentIndex() == PaginaTesto) Riblocca();
             return passati;
         }},
        {QStringLiteral("Ritorno alla lista"),
         [this, ritorno = passo(QStringLiteral("Ritorno alla lista"))] {
             if (NoteBook->currentIndex() != PaginaTesto) return true;
             FrameFattureTestoEdit1->AbilitaEditazioneArticolo(true);
             return !ritorno.Esegui || ritorno.Esegui();
         }},
        {QStringLiteral("Movimentazione"),
         [this] {
             if (MovSuUscitaTesto() && !GenerazioneDaDDTInCorso && !ListaVuota() &&
                 !segnato(CampoLista(QStringLiteral("SCARICATO"))))
                 ScaricaMag(0);
             return true;
         }},
        {QStringLiteral("Fine"),
         [this] {
             SaltaVerificaUbicazioni = false;
             return true;
         }},
    };
}

} // namespace warf
