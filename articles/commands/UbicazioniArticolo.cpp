#include "articles/commands/UbicazioniArticolo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TListaUbicazioniForm::TListaUbicazioniForm(QWidget* owner, TDataModuleWarf* dm, const QString& codice,
                                           const QString& estensione)
    : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ListaUbicazioniForm"));
    setCaption(QStringLiteral("Lista ubicazioni"));
    auto* l = new QVBoxLayout(this);
    LabelArticolo = new QLabel(codice + QLatin1Char(' ') + estensione, this);
    QFont grassetto = LabelArticolo->font();
    grassetto.setBold(true);
    LabelArticolo->setFont(grassetto);
    l->addWidget(LabelArticolo);
    GridUbicazioni = new QTableView(this);
    GridUbicazioni->setObjectName(QStringLiteral("GridUbicazioni"));
    GridUbicazioni->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUbicazioni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridUbicazioni->verticalHeader()->hide();
    l->addWidget(GridUbicazioni, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonRitorna->hide();
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    b->addWidget(ButtonRitorna);
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] { ButtonRitornaClick(); });
    resize(640, 320);

    TTabXForm* ctx = dm->Contesto();
    auto tabx = [ctx](const char* nome) { return ctx->ValoreTabX(QString::fromLatin1(nome), false); };
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    {
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT CODICE3 FROM ANAMAG WHERE CODICE=:CODICE AND COALESCE(ESTENSIONE,'')=:ESTENSIONE"),
                          {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
        q.open();
        if (!q.eof()) Codice3 = q.field(0)->asString();
    }
    bool okMag = false;
    const int magazzino = dm->MagazzinoCorrente.trimmed().toInt(&okMag);
    ParametriSql par{{QStringLiteral("MAGAZZINO"), okMag ? QVariant(magazzino) : QVariant()},
                     {QStringLiteral("CODICE"), codice},
                     {QStringLiteral("ESTENSIONE"), estensione}};
    const QString gestione = tabx("GestioneUbicazioni");
    Gestite = !gestione.isEmpty() && gestione != QStringLiteral("0");
    QueryUbicazioni.setDatabase(&ctx->IBDatabase1);
    QueryUbicazioni.setTransaction(&tr);
    const QString articolo = QStringLiteral("G.MAGAZZINO=:MAGAZZINO AND G.CODICEARTICOLO=:CODICE "
                                            "AND COALESCE(G.ESTENSIONECODICE,'')=:ESTENSIONE");
    if (!Gestite) {
        ImpostaIstruzione(QueryUbicazioni,
                          QStringLiteral("SELECT G.CODICEUBICAZIONE,G.QUANTITAPRESENTE,G.QUANTITAIMPEGNATA,G.DATAULTIMOCARICO,"
                                         "G.DATAULTIMOSCARICO FROM UBICAZIONIGIACENZE G WHERE ")
                              + articolo + QStringLiteral(" AND COALESCE(G.QUANTITAPRESENTE,0)>0 ORDER BY G.CODICEUBICAZIONE"),
                          par);
    } else {
        // With the needed quantity 0 the heaviest locations come first
        // (ties: the smaller stock first).
        const bool virtuale = tabx("AbilitaNonUbicatoVirtuale") == QStringLiteral("1");
        const QString peso = virtuale ? QStringLiteral("C.PESOPICKING,") : QString();
        QString sql = QStringLiteral("SELECT G.CODICEUBICAZIONE,G.QUANTITAPRESENTE,G.QUANTITAIMPEGNATA,") + peso
                      + QStringLiteral("G.DATAULTIMOCARICO,G.DATAULTIMOSCARICO,C.DESCRIZIONE,0 AS VIRTUALE, "
                                       "COALESCE(C.PESOPICKING,0) AS ORD_PESO, COALESCE(G.QUANTITAPRESENTE,0) AS ORD_QTA "
                                       "FROM UBICAZIONIGIACENZE G JOIN UBICAZIONI U ON U.MAGAZZINO=G.MAGAZZINO "
                                       "AND U.CODICEUBICAZIONE=G.CODICEUBICAZIONE "
                                       "LEFT JOIN UBICAZIONICLASS1 C ON C.CODICE=U.CLASSIFICAZIONE1 WHERE ")
                      + articolo + QStringLiteral(" AND COALESCE(G.QUANTITAPRESENTE,0)>0");
        if (virtuale) {
            sql += QStringLiteral(
                " UNION ALL SELECT CAST(CAST(:TAG AS VARCHAR(20)) || COALESCE(P.UBICAZIONE,'') AS VARCHAR(60)),"
                "COALESCE(P.QUANTITAPRESENTE,0)-COALESCE((SELECT SUM(G.QUANTITAPRESENTE) FROM UBICAZIONIGIACENZE G WHERE ")
                   + articolo
                   + QStringLiteral("),0),COALESCE(P.ORDINICLI,0)-COALESCE((SELECT SUM(G.QUANTITAIMPEGNATA) FROM UBICAZIONIGIACENZE G WHERE ")
                   + articolo
                   + QStringLiteral("),0),COALESCE(C.PESOPICKING,0),P.ULTIMADATAACQUISTO,P.ULTIMADATAVENDITA,C.DESCRIZIONE,1,"
                                    "COALESCE(C.PESOPICKING,0),0 FROM PROGMAG P JOIN UBICAZIONICLASS1 C ON CAST(C.CODICE AS VARCHAR(30))=:CLASSE "
                                    "WHERE P.MAGAZZINO=:MAGAZZINO AND P.IDAPERTURA=:APERTURA AND P.CODICE=:CODICE "
                                    "AND COALESCE(P.ESTENSIONE,'')=:ESTENSIONE");
            par.emplace_back(QStringLiteral("TAG"), tabx("TagNonUbicato"));
            par.emplace_back(QStringLiteral("CLASSE"), tabx("ClassNonUbicato"));
            par.emplace_back(QStringLiteral("APERTURA"), dm->IDAperturaCorrente);
        }
        sql += QStringLiteral(" ORDER BY 9 DESC, 10 ASC");
        if (!virtuale) sql.replace(QStringLiteral("ORDER BY 9 DESC, 10 ASC"), QStringLiteral("ORDER BY 8 DESC, 9 ASC"));
        ImpostaIstruzione(QueryUbicazioni, sql, par);
    }
    QueryUbicazioni.open();
    modello_.setDataset(&QueryUbicazioni);
    GridUbicazioni->setModel(&modello_);
    GridUbicazioni->resizeColumnsToContents();
    if (Gestite)
        for (const char* c : {"ORD_PESO", "ORD_QTA"}) {
            const int k = modello_.columnOfField(QString::fromLatin1(c));
            if (k >= 0) GridUbicazioni->setColumnHidden(k, true);
        }
}

void TListaUbicazioniForm::ButtonRitornaClick()
{
    if (QueryUbicazioni.isEmpty()) {
        plat::messageDlg(QStringLiteral("Selezionare un'ubicazione"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
