#include "clsGlobalCacheLoadProfile.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kGcbrSecSql{R"(select
DECODE(ela,0,' ',ROUND((gccurv + gccrrv) / ela,2)) AS GCBR_SEC
from
(
    select
    sye.VALUE - syb.VALUE AS  gccurv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrrv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kGcbrTranSql{R"(select
DECODE(tran,0,' ',ROUND((gccurv + gccrrv) / tran,2)) AS GCBR_TRAN
from
(
    select
    sye.VALUE - syb.VALUE AS  gccurv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrrv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    b.TRAN - a.TRAN AS tran
    from
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B3
    ) a,
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B4
    ) b
    where a.DBID = b.DBID
    and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)
)"};
constexpr section::SqlText kGcbsSecSql{R"(select
DECODE(ela,0,' ',ROUND((gccusv + gccrsv) / ela,2)) AS GCBS_SEC
from
(
    select
    sye.VALUE - syb.VALUE AS  gccusv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrsv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kGcbsTranSql{R"(select
DECODE(tran,0,' ',ROUND((gccusv + gccrsv) / tran,2)) AS GCBS_TRAN
from
(
    select
    sye.VALUE - syb.VALUE AS  gccusv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrsv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    b.TRAN - a.TRAN AS tran
    from
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B3
    ) a,
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B4
    ) b
    where a.DBID = b.DBID
    and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)
)"};
constexpr section::SqlText kGgmrSecSql{R"(select
DECODE(ela,0,' ',ROUND((pmrv + npmrv) / ela,2)) AS GGMR_SEC
from
(
    select
    sde.VALUE - sdb.VALUE AS  pmrv
    from stats$dlm_misc sdb,stats$dlm_misc sde
    where sdb.NAME = sde.NAME
    and   sdb.NAME = 'gcs msgs received'
    and   sdb.DBID = :B1
    and   sdb.INSTANCE_NUMBER = :B2
    and   sdb.SNAP_ID = :B3
    and   sde.DBID = :B1
    and   sde.INSTANCE_NUMBER = :B2
    and   sde.SNAP_ID = :B4
),
(
    select
    sde.VALUE - sdb.VALUE AS  npmrv
    from stats$dlm_misc sdb,stats$dlm_misc sde
    where sdb.NAME = sde.NAME
    and   sdb.NAME = 'ges msgs received'
    and   sdb.DBID = :B1
    and   sdb.INSTANCE_NUMBER = :B2
    and   sdb.SNAP_ID = :B3
    and   sde.DBID = :B1
    and   sde.INSTANCE_NUMBER = :B2
    and   sde.SNAP_ID = :B4
),
(
    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kGgmrTranSql{R"(select
DECODE(tran,0,' ',ROUND((pmrv + npmrv) / tran,2)) AS GGMR_TRAN
from
(
    select
    sde.VALUE - sdb.VALUE AS  pmrv
    from stats$dlm_misc sdb,stats$dlm_misc sde
    where sdb.NAME = sde.NAME
    and   sdb.NAME = 'gcs msgs received'
    and   sdb.DBID = :B1
    and   sdb.INSTANCE_NUMBER = :B2
    and   sdb.SNAP_ID = :B3
    and   sde.DBID = :B1
    and   sde.INSTANCE_NUMBER = :B2
    and   sde.SNAP_ID = :B4
),
(
    select
    sde.VALUE - sdb.VALUE AS  npmrv
    from stats$dlm_misc sdb,stats$dlm_misc sde
    where sdb.NAME = sde.NAME
    and   sdb.NAME = 'ges msgs received'
    and   sdb.DBID = :B1
    and   sdb.INSTANCE_NUMBER = :B2
    and   sdb.SNAP_ID = :B3
    and   sde.DBID = :B1
    and   sde.INSTANCE_NUMBER = :B2
    and   sde.SNAP_ID = :B4
),
(
    select
    b.TRAN - a.TRAN AS tran
    from
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B3
    ) a,
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B4
    ) b
    where a.DBID = b.DBID
    and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)
)"};
constexpr section::SqlText kGgmsSecSql{R"(select
DECODE(ela,0,' ',ROUND((dpms + dnpms) / ela,2)) AS GGMS_SEC
from
(
    select
    sye.VALUE - syb.VALUE AS  dpms
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gcs messages sent'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  dnpms
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'ges messages sent'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kGgmsTranSql{R"(select
DECODE(tran,0,' ',ROUND((dpms + dnpms) / tran,2)) AS GGMS_TRAN
from
(
    select
    sye.VALUE - syb.VALUE AS  dpms
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gcs messages sent'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  dnpms
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'ges messages sent'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    b.TRAN - a.TRAN AS tran
    from
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B3
    ) a,
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B4
    ) b
    where a.DBID = b.DBID
    and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)
)"};
constexpr section::SqlText kDfwSecSql{R"(select
DECODE(ela,0,' ',ROUND(dbfr / ela,2)) AS DFW_SEC
from
(
    select
    sye.VALUE - syb.VALUE AS  dbfr
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'DBWR fusion writes'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kDfwTranSql{R"(select
DECODE(tran,0,' ',ROUND(dbfr / tran,2)) AS DFW_TRAN
from
(
    select
    sye.VALUE - syb.VALUE AS  dbfr
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'DBWR fusion writes'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    b.TRAN - a.TRAN AS tran
    from
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B3
    ) a,
    (
        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B4
    ) b
    where a.DBID = b.DBID
    and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)
)"};
constexpr section::SqlText kEitkbSecSql{R"(select
DECODE(ela,0,' ',ROUND((((gccrrv + gccurv + gccrsv + gccusv) * bs) + ((dpms + dnpms + pmrv + npmrv) * 200)) / 1024 / ela,2)) AS EITKB_SEC
from
(
    select
    sye.VALUE - syb.VALUE AS  gccrrv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccurv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrsv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccusv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  dpms
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gcs messages sent'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  dnpms
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'ges messages sent'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sde.VALUE - sdb.VALUE AS  pmrv
    from stats$dlm_misc sdb,stats$dlm_misc sde
    where sdb.NAME = sde.NAME
    and   sdb.NAME = 'gcs msgs received'
    and   sdb.DBID = :B1
    and   sdb.INSTANCE_NUMBER = :B2
    and   sdb.SNAP_ID = :B3
    and   sde.DBID = :B1
    and   sde.INSTANCE_NUMBER = :B2
    and   sde.SNAP_ID = :B4
),
(
    select
    sde.VALUE - sdb.VALUE AS  npmrv
    from stats$dlm_misc sdb,stats$dlm_misc sde
    where sdb.NAME = sde.NAME
    and   sdb.NAME = 'ges msgs received'
    and   sdb.DBID = :B1
    and   sdb.INSTANCE_NUMBER = :B2
    and   sdb.SNAP_ID = :B3
    and   sde.DBID = :B1
    and   sde.INSTANCE_NUMBER = :B2
    and   sde.SNAP_ID = :B4
),
(
    select value AS bs
    from stats$parameter
    where dbid            = :B1
    and   instance_number = :B2
    and   snap_id         = :B4
    and   name  = 'db_block_size'
),
(
    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)
)"};

constexpr std::string_view kGcbrSecSqlColumns[] = {"GCBR_SEC"};
constexpr std::string_view kGcbrTranSqlColumns[] = {"GCBR_TRAN"};
constexpr std::string_view kGcbsSecSqlColumns[] = {"GCBS_SEC"};
constexpr std::string_view kGcbsTranSqlColumns[] = {"GCBS_TRAN"};
constexpr std::string_view kGgmrSecSqlColumns[] = {"GGMR_SEC"};
constexpr std::string_view kGgmrTranSqlColumns[] = {"GGMR_TRAN"};
constexpr std::string_view kGgmsSecSqlColumns[] = {"GGMS_SEC"};
constexpr std::string_view kGgmsTranSqlColumns[] = {"GGMS_TRAN"};
constexpr std::string_view kDfwSecSqlColumns[] = {"DFW_SEC"};
constexpr std::string_view kDfwTranSqlColumns[] = {"DFW_TRAN"};
constexpr std::string_view kEitkbSecSqlColumns[] = {"EITKB_SEC"};

constexpr Statement kStatements[] = {
    {"getGCBR_SEC", kGcbrSecSql.view(), Fetch::Metric, kGcbrSecSqlColumns},
    {"getGCBR_TRAN", kGcbrTranSql.view(), Fetch::Metric, kGcbrTranSqlColumns},
    {"getGCBS_SEC", kGcbsSecSql.view(), Fetch::Metric, kGcbsSecSqlColumns},
    {"getGCBS_TRAN", kGcbsTranSql.view(), Fetch::Metric, kGcbsTranSqlColumns},
    {"getGGMR_SEC", kGgmrSecSql.view(), Fetch::Metric, kGgmrSecSqlColumns},
    {"getGGMR_TRAN", kGgmrTranSql.view(), Fetch::Metric, kGgmrTranSqlColumns},
    {"getGGMS_SEC", kGgmsSecSql.view(), Fetch::Metric, kGgmsSecSqlColumns},
    {"getGGMS_TRAN", kGgmsTranSql.view(), Fetch::Metric, kGgmsTranSqlColumns},
    {"getDFW_SEC", kDfwSecSql.view(), Fetch::Metric, kDfwSecSqlColumns},
    {"getDFW_TRAN", kDfwTranSql.view(), Fetch::Metric, kDfwTranSqlColumns},
    {"getEITKB_SEC", kEitkbSecSql.view(), Fetch::Metric, kEitkbSecSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsGlobalCacheLoadProfile", section::Kind::SingleRow, section::kPairBinds,
                                          clsGlobalCacheLoadProfile::kRecord, kStatements};

constexpr std::string_view kAll[] = {
    "getGCBR_SEC",
    "getGCBR_TRAN",
    "getGCBS_SEC",
    "getGCBS_TRAN",
    "getGGMR_SEC",
    "getGGMR_TRAN",
    "getGGMS_SEC",
    "getGGMS_TRAN",
    "getDFW_SEC",
    "getDFW_TRAN",
    "getEITKB_SEC",
};

constexpr section::StatementNames S{kStatements};

} // namespace

clsGlobalCacheLoadProfile::clsGlobalCacheLoadProfile() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCacheLoadProfile::descriptor() { return kClass; }

bool clsGlobalCacheLoadProfile::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCacheLoadProfile::getGCBR_SEC(int pair) { return fetch(S("getGCBR_SEC"), pair); }
bool clsGlobalCacheLoadProfile::getGCBR_TRAN(int pair) { return fetch(S("getGCBR_TRAN"), pair); }
bool clsGlobalCacheLoadProfile::getGCBS_SEC(int pair) { return fetch(S("getGCBS_SEC"), pair); }
bool clsGlobalCacheLoadProfile::getGCBS_TRAN(int pair) { return fetch(S("getGCBS_TRAN"), pair); }
bool clsGlobalCacheLoadProfile::getGGMR_SEC(int pair) { return fetch(S("getGGMR_SEC"), pair); }
bool clsGlobalCacheLoadProfile::getGGMR_TRAN(int pair) { return fetch(S("getGGMR_TRAN"), pair); }
bool clsGlobalCacheLoadProfile::getGGMS_SEC(int pair) { return fetch(S("getGGMS_SEC"), pair); }
bool clsGlobalCacheLoadProfile::getGGMS_TRAN(int pair) { return fetch(S("getGGMS_TRAN"), pair); }
bool clsGlobalCacheLoadProfile::getDFW_SEC(int pair) { return fetch(S("getDFW_SEC"), pair); }
bool clsGlobalCacheLoadProfile::getDFW_TRAN(int pair) { return fetch(S("getDFW_TRAN"), pair); }
bool clsGlobalCacheLoadProfile::getEITKB_SEC(int pair) { return fetch(S("getEITKB_SEC"), pair); }
