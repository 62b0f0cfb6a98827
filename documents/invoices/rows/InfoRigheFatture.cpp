// The invoice rows' information panel, the row's ledger account, the photo
// of the row's article and its DHL line.
#include <QLabel>
#include <QLineEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/IntegrDHLForm.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

void TFrameFattureTestoEdit::DecodificaInfo()
{
    if (TimerInfo) TimerInfo->Ferma();
    AzzeraInfo();
    if (!testo_ || !ModuloDoc || !ModuloDoc->ModuloMagazzino) return;
    TDataModuleWarf& m = *ModuloDoc->ModuloMagazzino;
    const QString codice = EditCodiceArticolo->text();
    const QString estensione = EditEstCod->text();
    if (codice.trimmed().isEmpty()) return;
    // The warehouse of the invoice's line and its opening, once per load.
    if (!magazzinoInfoLetto_) {
        ModuloDoc->MagazzinoLinea(QString(), testo_->TabellaTestata(), testo_->IDFattura, magazzinoInfo_);
        aperturaInfo_ = magazzinoInfo_ == m.MagazzinoCorrente ? m.IDAperturaCorrente
                                                              : ModuloDoc->AperturaMagazzino(magazzinoInfo_);
        magazzinoInfoLetto_ = true;
    }
    bool okMag = false, okAp = false;
    const qint64 magazzino = magazzinoInfo_.trimmed().toLongLong(&okMag);
    const qint64 apertura = aperturaInfo_.trimmed().toLongLong(&okAp);
    if (!okMag || !okAp) return;
    const qint64 magCorrente = m.MagazzinoCorrente.trimmed().toLongLong();
    const qint64 apCorrente = m.IDAperturaCorrente.trimmed().toLongLong();

    // The usable quantity is the current warehouse's, by the warehouse's switches.
    QString utile = QStringLiteral("COALESCE(U.QUANTITAPRESENTE, 0)");
    if (m.SommaPrecarichi) utile += QStringLiteral(" + COALESCE(U.QPRECARICATA, 0)");
    if (m.SottraiPrescarichi) utile += QStringLiteral(" - COALESCE(U.QPRESCARICATA, 0)");
    if (m.SommaOrdF) utile += QStringLiteral(" + COALESCE(U.ORDINIFOR, 0)");
    if (m.SottraiOrdC) utile += QStringLiteral(" - COALESCE(U.ORDINICLI, 0)");
    if (m.SottraiDifettosi) utile += QStringLiteral(" - COALESCE(U.QUANTITADIFETT, 0)");
    const QString parte = Acquisto ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
    const QString articolo = QStringLiteral("X.%1 = :PARTE AND X.CODICEARTICOLO = :CODICE AND "
                                            "COALESCE(X.ESTENSIONECODICEART, '') = :EST AND X.MAGAZZINO = :MAG")
                                 .arg(parte);
    // The customer's sales of the article, newest document first.
    const QString vendite = QStringLiteral("FROM MOVMAG X JOIN CAUMAG1 C ON C.CODICE = X.CAUSALE WHERE ") + articolo +
                            QStringLiteral(" AND C.AGGIORNADATAULTIMAVEND = '1' "
                                           "ORDER BY X.RIFDATADOC DESC NULLS LAST, X.RIFIDDOC DESC NULLS LAST");
    QString sql =
        QStringLiteral("SELECT P.QUANTITAPRESENTE, P.QUANTITADIFETT, P.ORDINICLI, P.ORDINIFOR, "
                       "P.ULTIMOPREZZOACQUISTO, P.ULTIMADATAACQUISTO, "
                       "(SELECT FIRST 1 %1 FROM PROGMAG U WHERE U.CODICE = :CODICE AND COALESCE(U.ESTENSIONE, '') = :EST "
                       "AND U.MAGAZZINO = :MAGC AND U.IDAPERTURA = :IDAPC) AS UTILE, "
                       "(SELECT SUM(COALESCE(X.QUANTITAORDINATA, 0)) - SUM(COALESCE(X.QUANTITAEVASA, 0)) - "
                       "SUM(COALESCE(X.QUANTITAANNULLATA, 0)) FROM MOVORD X WHERE %2) AS APERTO")
            .arg(utile, articolo);
    if (!Acquisto)
        sql += QStringLiteral(", (SELECT FIRST 1 X.RIFDATADOC ") + vendite +
               QStringLiteral(") AS ULTIMADATA, (SELECT FIRST 1 X.RIFIDDOC ") + vendite +
               QStringLiteral(") AS ULTIMOID, (SELECT FIRST 1 X.PREZZO FROM MOVMAG X WHERE ") + articolo +
               QStringLiteral(" AND X.RIFIDDOC = (SELECT FIRST 1 X.RIFIDDOC ") + vendite +
               QStringLiteral(")) AS ULTIMOPREZZO");
    sql += QStringLiteral(" FROM PROGMAG P WHERE P.CODICE = :CODICE AND COALESCE(P.ESTENSIONE, '') = :EST "
                          "AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP");
    plat::Transaction& tr = *testo_->Righe().Transazione();
    tr.startIfNeeded();
    plat::Statement st(testo_->Righe().Database(), &tr);
    ImpostaIstruzione(st, sql,
                      {{QStringLiteral("CODICE"), codice},
                       {QStringLiteral("EST"), estensione},
                       {QStringLiteral("PARTE"), testo_->Testata.CodiceCliFor},
                       {QStringLiteral("MAG"), magazzino},
                       {QStringLiteral("IDAP"), apertura},
                       {QStringLiteral("MAGC"), magCorrente},
                       {QStringLiteral("IDAPC"), apCorrente}});
    ++LettureInfo;
    st.execQuery();
    if (st.eof()) {
        st.close();
        return;
    }
    auto numero = [&st](int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asFloat(); };
    const int decimali = m.Decimali;
    const double ordiniCli = numero(2), ordiniFor = numero(3);
    ValInfoDisponibili->setText(plat::floatToStr(numero(0)));
    ValInfoDifettosi->setText(plat::floatToStr(numero(1)));
    ValInfoOrdinato->setText(plat::floatToStr(Acquisto ? ordiniFor : ordiniCli));
    ValInfoOrdinatoFor->setText(plat::floatToStr(Acquisto ? ordiniCli : ordiniFor));
    ValInfoUtile->setText(plat::floatToStr(numero(6)));
    if (Acquisto) {
        if (!st.field(4).isNull()) ValInfoUltimoPrezzo->setText(plat::floatToStr(Arrotonda(decimali, numero(4))));
        if (!st.field(5).isNull()) ValInfoUltimaData->setText(plat::dateToStr(st.field(5).asDate()));
    }
    if ((Acquisto ? ordiniFor : ordiniCli) >= 0) {
        ValInfoOrdinatoCorrente->setText(plat::floatToStr(numero(7)));
        if (!Acquisto && !st.field(8).isNull()) {
            ValInfoUltimaData->setText(plat::dateToStr(st.field(8).asDate()));
            if (!st.field(9).isNull() && !st.field(9).asString().trimmed().isEmpty() && !st.field(10).isNull())
                ValInfoUltimoPrezzo->setText(plat::floatToStr(Arrotonda(decimali, numero(10))));
        }
    }
    st.close();
}

void TFrameFattureTestoEdit::ButtonContoClick()
{
    if (!testo_ || !ModuloDoc || TestoSolaLettura || testo_->RigheTrattenute) return;
    TRicercaSemplice d;
    d.Tabella = QStringLiteral("PCONTI");
    d.SituazioneForm = 194;
    d.SituazioneGriglia = 195;
    d.Campi = {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
               {QStringLiteral("MASTRO"), QStringLiteral("Mastro")},
               {QStringLiteral("CONTO"), QStringLiteral("Conto")},
               {QStringLiteral("SOTTOCONTO"), QStringLiteral("Sottoconto")},
               {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")},
               {QStringLiteral("NATURA"), QStringLiteral("Natura")}};
    d.Focus = d.Ritorno = QStringLiteral("CODICE");
    // The typed account only positions the list: it goes into the request
    // as an element's value, escaped by the request writer.
    TZynRicerca r;
    PreparaRicercaSemplice(r, d, 202, EditConto->text());
    const TTabXForm* ctx = ModuloDoc->Contesto();
    QString risposta;
    if (!EseguiRicerca(r, ctx ? ctx->NumUtente : 0, risposta,
                       TRegoleRicercaAzinel{true, QStringLiteral("Errore nell'accesso alla DLL Azinel")}))
        return;
    if (risposta.isEmpty()) return;
    plat::MemTable& t = Righe();
    if (!t.isEditing()) t.edit();
    EditConto->setFocus();
    t.fieldByName(QStringLiteral("CONTO")).setValue(risposta);
}

void TFrameFattureTestoEdit::EditContoChange()
{
    StaticConto->clear();
    if (TimerConto) TimerConto->Riavvia();
}

void TFrameFattureTestoEdit::TimerContoTimer()
{
    if (TimerConto) TimerConto->Ferma();
    const QString conto = EditConto->text();
    if (conto.isEmpty() || !testo_) return;
    plat::Transaction& tr = *testo_->Righe().Transazione();
    tr.startIfNeeded();
    plat::Statement st(testo_->Righe().Database(), &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), conto}});
    st.execQuery();
    if (!st.eof()) StaticConto->setText(st.field(0).isNull() ? QString() : st.field(0).asString());
    st.close();
}

void TFrameFattureTestoEdit::ButtonVykPhotoClick()
{
    if (!testo_ || !ModuloDoc || TestoSolaLettura || testo_->RigheTrattenute) return;
    ScegliFotoRiga(Righe(), ModuloDoc->Contesto(), this);
}

void TFrameFattureTestoEdit::IntegrazioniDHL()
{
    if (!testo_ || Acquisto) return;
    if (TestoSolaLettura || testo_->RigheTrattenute) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    IntegrazioniDHLRiga(Righe(), this, QStringLiteral("QUANTITA"));
}

} // namespace warf
